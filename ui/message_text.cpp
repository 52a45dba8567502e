/*
 * Passes the lines to TextOf with QtTranslated as translator, then converts the result.
 */
#include "ui/message_text.h"

#include "calculator/messages.h"
#include "ui/translation.h"

#include <QCoreApplication>

#include <string>

QString MessageText(const MessageLines &message)
{
    return QString::fromStdString(TextOf(message, QtTranslated));
}
