#pragma once
// The calculator's texts, UTF-8 as the catalogue, the design and the settings files hold them,
// as Qt's strings; the controls' shared names in the user's language.
#include "calculator/control_names.h"

#include <QCoreApplication>
#include <QString>

#include <string>

#include <string_view>

inline QString ToQ(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A shared name translated in `context` (its word in the names' own context): its wave or word
// first, then `value` when given.
inline QString Named(const ControlName &name, const QString &value = QString(),
                     const char *context = kControlNamesContext.data())
{
    QString text = QCoreApplication::translate(context, std::string(name.pattern).c_str());
    if (name.wave > 0)
        text = text.arg(name.wave);
    else if (!name.word.empty())
        text = text.arg(QCoreApplication::translate(kControlNamesContext.data(), std::string(name.word).c_str()));
    return value.isNull() ? text : text.arg(value);
}
