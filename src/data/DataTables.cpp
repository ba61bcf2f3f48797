/*
 * Builds the program's named datasets over the one connection `db`: one for each catalogue table,
 * plus two query datasets. The constructor configures them before any of them is read. The diary
 * and list contents are read in slices keyed by one column, and the plant table loads many of its
 * columns only for the plant on show. closeAll closes every dataset the constructor builds and
 * then the connection.
 */
#include "data/DataTables.h"

namespace vindel {

// Only the plant table is given a schema definition; each other dataset is given just its table or
// query name.
DataTables::DataTables()
    : Tab_Pflanzen_test(db, QStringLiteral("Pflanzen"), &Schema::plantTable()),
      Tab_Kate_test(db, QStringLiteral("Kategorien")),
      Tab_Gattung(db, QStringLiteral("Gattung")),
      Tab_Historie(db, QStringLiteral("Historie")),
      Tab_Aktion(db, QStringLiteral("Aktionen")),
      Tab_Combobox(db, QStringLiteral("ComboboxListe")),
      Tab_Kontakte(db, QStringLiteral("Kontakte")),
      Tab_Stammdaten(db, QStringLiteral("Stammdaten")),
      Tab_Liste(db, QStringLiteral("Liste")),
      Tab_Listeninhalt(db, QStringLiteral("Listeninhalt")),
      Tab_Etikett(db, QStringLiteral("Etiketten")),
      Tab_ListeallerFotos(db, QStringLiteral("ListeallerFotos")),
      ADOQuery_Pflanzen(db, QStringLiteral("ADOQuery_Pflanzen")),
      ADOQuery_Stammdaten(db, QStringLiteral("ADOQuery_Stammdaten"))
{
    // Object names follow the member names, not the table names; for example Tab_Kate_test reads
    // "Kategorien". The two query datasets get no object name here.
    Tab_Pflanzen_test.setObjectName(QStringLiteral("Tab_Pflanzen_test"));
    Tab_Kate_test.setObjectName(QStringLiteral("Tab_Kate_test"));
    Tab_Gattung.setObjectName(QStringLiteral("Tab_Gattung"));
    Tab_Historie.setObjectName(QStringLiteral("Tab_Historie"));
    Tab_Aktion.setObjectName(QStringLiteral("Tab_Aktion"));
    Tab_Combobox.setObjectName(QStringLiteral("Tab_Combobox"));
    Tab_Kontakte.setObjectName(QStringLiteral("Tab_Kontakte"));
    Tab_Stammdaten.setObjectName(QStringLiteral("Tab_Stammdaten"));
    Tab_Liste.setObjectName(QStringLiteral("Tab_Liste"));
    Tab_Listeninhalt.setObjectName(QStringLiteral("Tab_Listeninhalt"));
    Tab_Etikett.setObjectName(QStringLiteral("Tab_Etikett"));
    Tab_ListeallerFotos.setObjectName(QStringLiteral("Tab_ListeallerFotos"));
    // A large diary or many lists: a plant's entries, a list's plants are read by themselves.
    Tab_Historie.setNarrowedBy({QStringLiteral("PflanzenID")});
    Tab_Listeninhalt.setNarrowedBy({QStringLiteral("ListenNr")});
    // The plant list holds what it lists, searches and sorts by; long texts, photos, links and the
    // rest are read for the plant on show.
    Tab_Pflanzen_test.setReadOnDemand(
        {QStringLiteral("Beschreibung"), QStringLiteral("Töpfe"),     QStringLiteral("Kaufpreis"),
         QStringLiteral("Aussaat"),      QStringLiteral("Blüte"),     QStringLiteral("Bild1"),
         QStringLiteral("Bild2"),        QStringLiteral("Bild3"),     QStringLiteral("Bild4"),
         QStringLiteral("Bild5"),        QStringLiteral("Bild6"),     QStringLiteral("Bild7"),
         QStringLiteral("Pflege"),       QStringLiteral("Vermehrung"), QStringLiteral("FotoListe"),
         QStringLiteral("Tagebuch"),     QStringLiteral("Feldnummer"), QStringLiteral("Düngung"),
         QStringLiteral("Boden"),        QStringLiteral("Etikett"),   QStringLiteral("Webseite1"),
         QStringLiteral("Webseite2"),    QStringLiteral("Webseite3")});
}

void DataTables::closeAll()
{
    // The list holds all fourteen datasets built by the constructor, so a dataset added there must
    // also be added here or it is never closed.
    for (Dataset *d : std::initializer_list<Dataset *>{
             &Tab_Pflanzen_test, &Tab_Kate_test, &Tab_Gattung, &Tab_Historie, &Tab_Aktion, &Tab_Combobox,
             &Tab_Kontakte, &Tab_Stammdaten, &Tab_Liste, &Tab_Listeninhalt, &Tab_Etikett, &Tab_ListeallerFotos,
             &ADOQuery_Pflanzen, &ADOQuery_Stammdaten}) {
        // A failing close is caught for each dataset separately, so the datasets after it are
        // still closed.
        try {
            d->close();
        } catch (const DatabaseError &) {
            // A pending edit that cannot be stored any more must not keep the connection open.
        }
    }
    // The connection is closed last, so each dataset's close can still reach it, for example to
    // store a pending edit.
    db.close();
}

} // namespace vindel
