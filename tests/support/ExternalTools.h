#pragma once

// Programs outside ours that tests read our files with: Debian's Python (its csv module and the
// icalendar package) and LibreOffice without a window. ./test installs them; where one is
// missing, the test that needs it says so and is skipped.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vindel::test {

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return exitCode == 0; }
};

inline ProcessResult runProgram(const QString &program, const QStringList &arguments, int timeoutMs = 120000,
                                const QByteArray &input = {})
{
    QProcess p;
    p.start(program, arguments);
    ProcessResult r;
    if (!p.waitForStarted(10000))
        return r;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// The system's Python, whatever a user put first on the PATH: its packages come from Debian.
inline const QString &debianPython()
{
    static const QString path = QStringLiteral("/usr/bin/python3");
    return path;
}

inline bool hasDebianPython() { return QFileInfo(debianPython()).isExecutable(); }

// Runs a Python script (given as text) with the arguments.
inline ProcessResult python(const QString &script, const QStringList &arguments = {}, const QByteArray &input = {})
{
    return runProgram(debianPython(), QStringList{QStringLiteral("-c"), script} + arguments, 120000, input);
}

inline bool pythonHasModule(const QString &module)
{
    return hasDebianPython() && python(QStringLiteral("import ") + module).ok();
}

inline QString libreOffice()
{
    for (const char *p : {"/usr/bin/soffice", "/usr/bin/libreoffice"})
        if (QFileInfo(QString::fromLatin1(p)).isExecutable())
            return QString::fromLatin1(p);
    return {};
}

// LibreOffice without a window, with a profile of its own in profileDir (so that tests running
// side by side do not share one): "--convert-to" and the like.
inline ProcessResult runLibreOffice(const QString &profileDir, const QStringList &arguments)
{
    return runProgram(libreOffice(),
                      QStringList{QStringLiteral("-env:UserInstallation=file://") + QDir(profileDir).absolutePath(),
                                  QStringLiteral("--headless"), QStringLiteral("--norestore")}
                          + arguments,
                      240000);
}

} // namespace vindel::test
