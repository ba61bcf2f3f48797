/*
 * Hands the URL to the prompter; if that fails, the user is told in German which address could not
 * be opened.
 */
#include "app/OpenAddress.h"

#include "app/Prompter.h"

#include <QUrl>

namespace vindel {

bool openAddress(Prompter &prompter, const QUrl &url)
{
    if (prompter.openUrl(url))
        return true;
    const QString shown = url.scheme() == QLatin1String("mailto") ? url.path() : url.toDisplayString();
    prompter.information(QStringLiteral("„%1“ konnte nicht geöffnet werden.\n\nAuf diesem Rechner ist kein Programm für "
                                        "diese Adresse eingerichtet (ein Browser oder ein E-Mail-Programm).")
                             .arg(shown));
    return false;
}

} // namespace vindel
