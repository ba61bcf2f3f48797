#pragma once

class QUrl;

namespace vindel {

class Prompter;

// Opens a web or mail address with the desktop's program for it; when the desktop has none, the
// user is told so in German. True when it was handed on.
bool openAddress(Prompter &prompter, const QUrl &url);

} // namespace vindel
