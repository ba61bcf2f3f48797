#pragma once

#include "data/DataTables.h"
#include "data/SchemaUpgrade.h"

namespace vindel::StartupData {

// Opens a catalogue as the start-up does: the connection, refused without the tables the program
// needs; the schema brought up to date; the program's indexes; the table objects the start-up
// opens. Throws DatabaseError where the start-up would stop.
void openCatalogue(DataTables &t, const QString &path, const SchemaUpgrade::MessageSink &message);

// Empty when the start-up would take the file, else why not. The file is brought up to date on
// the way, as the start-up would, so check a copy of your own.
QString catalogueProblem(const QString &path);

// The data steps of start-up that complete what older versions left empty.

// An empty Speicherpfad becomes programDir + "Fotos/".
void ensurePhotoDir(DataTables &t, const QString &programDir);
// The action with Kenner "0" ("Beobachtung") exists.
void ensureObservationAction(DataTables &t);
// Diary rows without an action become observations, with the year of their date.
void completeDiary(DataTables &t);

// The program's own indexes, for databases made before it kept them.
void ensureIndexes(DataTables &t);
// Stammdaten colour text as a colour value; white (0xFFFFFF) when empty or not a number.
int colourOrWhite(const QString &text);

} // namespace vindel::StartupData
