#pragma once

#include <QObject>
#include <QVariant>

namespace vindel::Tag {

// The integer flag that controls carry (mode and origin flags); 0 when never set.
constexpr int kClear = 0;
// A flag that is raised: an editing mode, or the origin a window returns to.
constexpr int kSet = 1;

inline int of(const QObject *object) { return object->property("tag").toInt(); }
inline void set(QObject *object, int value) { object->setProperty("tag", value); }

} // namespace vindel::Tag
