#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

namespace vindel {

// One copy of the program at a time works on a catalogue: a lock file beside the database, and a
// local server by which a second start asks the running copy to come to the front. A lock left
// by a copy that ended without releasing it (a crash) is taken over without a question.
class CatalogueLock : public QObject {
    Q_OBJECT
public:
    explicit CatalogueLock(const QString &programDir);
    ~CatalogueLock() override;

    // True when this copy may work on the catalogue: it holds the lock now, or the folder takes no
    // lock file at all (the start-up then tells why the database cannot be used). False when
    // another running copy holds it.
    bool acquire();
    // Asks the copy that holds the catalogue to show its window.
    void askHolderToShow() const;
    // Gives the catalogue free again (the start-up stopped); the lock file goes.
    void release();

signals:
    void showRequested();

private:
    QLockFile m_lock;
    QString m_serverName;
    QLocalServer *m_server = nullptr;
};

} // namespace vindel
