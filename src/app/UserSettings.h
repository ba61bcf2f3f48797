#pragma once

#include <QSettings>
#include <memory>

namespace vindel {

// What the program keeps for the user on this machine, not in the catalogue (window sizes, the
// last column mapping of an import), where the desktop keeps such things:
// $XDG_CONFIG_HOME/vindel/VindelV40.conf.
inline std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("vindel"),
                                       QStringLiteral("VindelV40"));
}

} // namespace vindel
