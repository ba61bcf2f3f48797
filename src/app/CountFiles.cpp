#include "app/CountFiles.h"

#include "app/FileSystem.h"

#include <QRegularExpression>

namespace vindel {

int CountFiles(const QString &folder, const QString &mask)
{
    if (folder.isEmpty())
        return 0;
    const std::optional<std::vector<fs::Entry>> entries = fs::listFolder(folder);
    if (!entries)
        return 0;
    const bool all = mask.isEmpty() || mask == QLatin1String("*.*") || mask == QLatin1String("*");
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(mask),
                                     QRegularExpression::CaseInsensitiveOption);
    // Plain files only; hidden ones are left out, as the mask search leaves them out. Names an old
    // Windows copy left in its own encoding count too.
    int count = 0;
    for (const fs::Entry &e : *entries)
        if (e.isFile() && !e.name.startsWith('.') && (all || pattern.match(fs::displayName(e.name)).hasMatch()))
            ++count;
    return count;
}

} // namespace vindel
