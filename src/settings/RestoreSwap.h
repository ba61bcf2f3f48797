#pragma once

#include <QString>

#include <functional>

namespace vindel {

class Prompter;

// The last step of a restore: a prepared database and photo folder take the place of the live
// ones. A journal beside the database records each stage before it begins, so that a restore cut
// short (a crash, a kill, a power cut) is finished or undone at the next start and never leaves
// old and restored data side by side:
//   preparing  the restored copies are being made beside the live ones; cut short, they go;
//   swapping   the copies are complete; the swap is finished at the next start;
//   swapped    the restored data is live; the previous data stays beside it until the restored
//              catalogue opened, and comes back if it does not.
// Every step works by renaming within one folder, so it is done or not done, and can be repeated.
class RestoreSwap {
public:
    enum class Stage { None, Preparing, Swapping, Swapped };

    explicit RestoreSwap(const QString &programDir);

    // Where the restored database is prepared, beside the live one.
    QString stagedDatabase() const;
    // Where the restored photos are prepared: beside the live photo folder, as a sibling.
    static QString stagedPhotos(const QString &photoDir);

    // Empty when the photo folder can be replaced as a whole, else why not (in German): a folder
    // that holds the program, the home folder, the root, or a mounted drive of its own.
    QString photoFolderProblem(const QString &photoDir) const;

    Stage stage() const;
    // Starts a restore; photoDir empty when the photos stay as they are. Leftovers of an earlier
    // preparation are removed. False when the journal cannot be written.
    bool begin(const QString &photoDir);
    // The copies are complete: written to disk, then the journal moves on.
    bool prepared();
    // Gives up a preparation: the copies and the journal go.
    void abandon();
    // Puts the copies in place of the live data. Empty when done, else what failed.
    QString swap();
    // The restored data stays: the previous data and the journal go.
    void keep();
    // Puts the previous data back; the restored copies and the journal go. Empty when done.
    QString undo();

private:
    QString journalPath() const;
    QString livePhotos() const;
    bool writeJournal(Stage stage, const QString &photoDir);

    QString m_programDir;
};

// The start-up's part in a restore, one object for the whole program: a restore that the journal
// records is finished first, then the start-up runs; when it cannot open the restored catalogue,
// the previous data is put back and the start-up runs again.
class RestoreAtStart {
public:
    enum class Outcome { NoRestore, Kept, Undone };

    // startUp runs the start-up sequence and tells whether it opened the catalogue.
    bool startUp(const QString &programDir, Prompter &prompter, const std::function<bool()> &startUp);
    Outcome lastOutcome() const { return m_outcome; }

private:
    Outcome m_outcome = Outcome::NoRestore;
};

} // namespace vindel
