#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace vindel {

// What the fields of an editing mode held when it began, to tell whether the user changed
// anything since: line edits, text edits, combo boxes (their text) and check boxes.
class TypedInput {
public:
    void remember(std::initializer_list<QWidget *> fields);
    void remember(const std::vector<QWidget *> &fields);
    void forget() { m_fields.clear(); }
    bool changed() const;

    static QString valueOf(const QWidget *field);

private:
    struct Field {
        QPointer<QWidget> widget;
        QString value;
    };
    std::vector<Field> m_fields;
};

} // namespace vindel
