/*
 * Reduces each supported field to a string and keeps that string when remember() runs. changed()
 * is true as soon as one field that still exists differs from its kept string.
 */
#include "app/TypedInput.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vindel {

QString TypedInput::valueOf(const QWidget *field)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(field))
        return e->text();
    if (const auto *m = qobject_cast<const QPlainTextEdit *>(field))
        return m->toPlainText();
    if (const auto *t = qobject_cast<const QTextEdit *>(field))
        return t->toPlainText();
    if (const auto *c = qobject_cast<const QComboBox *>(field))
        return c->currentText();
    // Buttons compare as "1" or "0", so a check box toggled twice counts as unchanged.
    if (const auto *b = qobject_cast<const QAbstractButton *>(field))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // Any other widget gives an empty string both times and so never counts as changed.
    return {};
}

void TypedInput::remember(std::initializer_list<QWidget *> fields)
{
    m_fields.clear();
    for (QWidget *w : fields)
        m_fields.push_back({w, valueOf(w)});
}

void TypedInput::remember(const std::vector<QWidget *> &fields)
{
    m_fields.clear();
    for (QWidget *w : fields)
        m_fields.push_back({w, valueOf(w)});
}

bool TypedInput::changed() const
{
    // A field whose widget is gone holds a null QPointer and is skipped.
    for (const Field &f : m_fields)
        if (f.widget && valueOf(f.widget) != f.value)
            return true;
    return false;
}

} // namespace vindel
