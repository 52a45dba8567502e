#include "ui/message_text.h"

#include "calculator/messages.h"

#include <QCoreApplication>

#include <string>

QString MessageText(const MessageLines &message)
{
    static const std::string context(kMessagesContext);
    return QString::fromStdString(TextOf(message, [](const MessageEntry &entry) {
        return QCoreApplication::translate(context.c_str(), std::string(entry.english).c_str()).toStdString();
    }));
}
