/*
 * Logs the message as a warning to standard error, followed by the detail on a new line when there
 * is one.
 */
#include "data/DatabaseError.h"

#include <QDebug>

namespace vindel {

void DatabaseError::log() const
{
    if (m_detail.isEmpty())
        qWarning().noquote() << "Datenbankfehler:" << m_message;
    else
        qWarning().noquote() << "Datenbankfehler:" << m_message << "\n" << m_detail;
}

} // namespace vindel
