/*
 * Builds the program's windows from one ordered table that pairs each window's class name with a
 * function that creates that window on a shared AppContext. classNames reads the names from this
 * table in its order, and createAll creates the windows in the same order. The main window is the
 * table's first entry. It is made on its own and runs its start-up sequence before any other
 * window exists. Only when start-up goes on are the remaining windows created and handed to the
 * caller, who owns them all.
 */
#include "frame/WindowFactory.h"

#include "app/HelpWindow.h"
#include "app/TWarten.h"
#include "frame/TPflanzendatenbank.h"
#include "catalogue/PlantImportWindow.h"
#include "catalogue/TGattung.h"
#include "catalogue/TKategorie.h"
#include "catalogue/TNr.h"
#include "diary/CarePlanWindow.h"
#include "diary/DueCareWindow.h"
#include "diary/TAktionen.h"
#include "diary/TKalender.h"
#include "diary/TTagebuchneu.h"
#include "labels/TEtikettgestaltung.h"
#include "labels/TRep_Etikettendruck.h"
#include "lists/TAufListe.h"
#include "lists/TListe.h"
#include "photos/PhotoComparisonWindow.h"
#include "photos/PhotoTimelineWindow.h"
#include "photos/TFotozeigen.h"
#include "reports/TDruckauswahl.h"
#include "reports/TRep_DatenblattmitTagebuch.h"
#include "reports/TRep_Druckalle.h"
#include "reports/TRep_Historie.h"
#include "reports/TRep_Liste.h"
#include "reports/TRep_Listekurz.h"
#include "reports/TRep_SonderListe.h"
#include "reports/TRep_SonderlisteLang.h"
#include "reports/TRep_druckansicht.h"
#include "reports/TSortieren.h"
#include "stats/TInfo.h"

#include <functional>

namespace vindel {

namespace {

using Maker = std::function<AppWindow *(AppContext &)>;

// The stored function returns a new window of type T built on the context it is given, and the
// caller takes ownership of the raw pointer.
template <class T> std::pair<QString, Maker> entry(const char *name)
{
    return {QLatin1String(name), [](AppContext &c) -> AppWindow * { return new T(c); }};
}

// The table is built once, on first use, and shared after that. TPflanzendatenbank has to stay the
// first entry, because createAll makes it separately and starts its loop at index 1, so whatever
// stands at index 0 is never made through the table.
const std::vector<std::pair<QString, Maker>> &makers()
{
    static const std::vector<std::pair<QString, Maker>> all{
        entry<TPflanzendatenbank>("TPflanzendatenbank"),
        entry<TFotozeigen>("TFotozeigen"),
        entry<TRep_druckansicht>("TRep_druckansicht"),
        entry<TEtikettgestaltung>("TEtikettgestaltung"),
        entry<TRep_SonderlisteLang>("TRep_SonderlisteLang"),
        entry<TRep_Historie>("TRep_Historie"),
        entry<TDruckauswahl>("TDruckauswahl"),
        entry<TRep_DatenblattmitTagebuch>("TRep_DatenblattmitTagebuch"),
        entry<TRep_Druckalle>("TRep_Druckalle"),
        entry<TAktionen>("TAktionen"),
        entry<TGattung>("TGattung"),
        entry<TNr>("TNr"),
        entry<TRep_SonderListe>("TRep_SonderListe"),
        entry<TKalender>("TKalender"),
        entry<TListe>("TListe"),
        entry<TAufListe>("TAufListe"),
        entry<TTagebuchneu>("TTagebuchneu"),
        entry<TInfo>("TInfo"),
        entry<TRep_Listekurz>("TRep_Listekurz"),
        entry<TRep_Etikettendruck>("TRep_Etikettendruck"),
        entry<TSortieren>("TSortieren"),
        entry<TRep_Liste>("TRep_Liste"),
        entry<TWarten>("TWarten"),
        entry<TKategorie>("TKategorie"),
        entry<PhotoTimelineWindow>("PhotoTimelineWindow"),
        entry<PhotoComparisonWindow>("PhotoComparisonWindow"),
        entry<PlantImportWindow>("PlantImportWindow"),
        entry<CarePlanWindow>("CarePlanWindow"),
        entry<DueCareWindow>("DueCareWindow"),
        entry<HelpWindow>("HelpWindow"),
    };
    return all;
}

} // namespace

const std::vector<QString> &WindowFactory::classNames()
{
    // The list is computed once, so each call returns the same list, with one name per table entry
    // and in table order.
    static const std::vector<QString> names = [] {
        std::vector<QString> n;
        for (const auto &m : makers())
            n.push_back(m.first);
        return n;
    }();
    return names;
}

std::vector<std::unique_ptr<AppWindow>> WindowFactory::createAll(AppContext &context)
{
    std::vector<std::unique_ptr<AppWindow>> windows;
    // The main window is made as its concrete type, not through the table, so that startUp can be
    // called on it. When start-up stops, an empty list is returned, the main window is destroyed
    // with it and no other window is created.
    auto main = std::make_unique<TPflanzendatenbank>(context);
    // The main window's creation handler: the start-up sequence.
    if (main->startUp() == TPflanzendatenbank::StartupResult::Stopped)
        return {};
    // When start-up goes on, index 0 of the result is the main window and the remaining windows
    // follow in table order, so the result holds one window per table entry.
    windows.push_back(std::move(main));
    for (size_t i = 1; i < makers().size(); ++i)
        windows.emplace_back(makers()[i].second(context));
    return windows;
}

} // namespace vindel
