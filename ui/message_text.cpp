#include "ui/message_text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <vector>

namespace {

struct Shape {
    QRegularExpression pattern;  // the English line without the final "." the calculator adds
    const char *text;            // the source text of the translation, %1.. the captured parts
};

// Source texts marked for lupdate here; they are translated when a message is shown.
const std::vector<Shape> &Shapes()
{
    static const std::vector<Shape> shapes = [] {
        const auto shape = [](const char *pattern, const char *text) {
            return Shape{QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(pattern))), text};
        };
        return std::vector<Shape>{
            shape(R"(The castle values are too large to calculate)",
                  QT_TRANSLATE_NOOP("MessageText", "The castle values are too large to calculate")),
            shape(R"(The values of wave (\d+) are too large to calculate)",
                  QT_TRANSLATE_NOOP("MessageText", "The values of wave %1 are too large to calculate")),
            shape(R"('(.*)' is not a valid count \(0 to 2147483647\))",
                  QT_TRANSLATE_NOOP("MessageText", "'%1' is not a valid count (0 to 2147483647)")),
            shape(R"(A result is too large to show)",
                  QT_TRANSLATE_NOOP("MessageText", "A result is too large to show")),
            shape(R"(Cannot read (.+): ([^:]*))", QT_TRANSLATE_NOOP("MessageText", "Cannot read %1: %2")),
            shape(R"((.+) is not a plain text settings file)",
                  QT_TRANSLATE_NOOP("MessageText", "%1 is not a plain text settings file")),
            shape(R"((.+) is too large to be a setup file)",
                  QT_TRANSLATE_NOOP("MessageText", "%1 is too large to be a setup file")),
            shape(R"((.+) is not a setup file: it has no section (\[.*\]), (\[.*\]) or (\[.*\]))",
                  QT_TRANSLATE_NOOP("MessageText", "%1 is not a setup file: it has no section %2, %3 or %4")),
            shape(R"(Cannot open file (.+))", QT_TRANSLATE_NOOP("MessageText", "Cannot open file %1")),
            shape(R"(It is no longer listed among the recent setups)",
                  QT_TRANSLATE_NOOP("MessageText", "It is no longer listed among the recent setups")),
            shape(R"(No img folder with the calculator's pictures in:)",
                  QT_TRANSLATE_NOOP("MessageText", "No img folder with the calculator's pictures in:")),
            shape(R"(Build the pictures again or reinstall the calculator)",
                  QT_TRANSLATE_NOOP("MessageText", "Build the pictures again or reinstall the calculator")),
            shape(R"(The search was stopped)", QT_TRANSLATE_NOOP("MessageText", "The search was stopped")),
            shape(R"(There is no wave (\d+))", QT_TRANSLATE_NOOP("MessageText", "There is no wave %1")),
        };
    }();
    return shapes;
}

QString LineText(const QString &line)
{
    const bool stop = line.endsWith(QLatin1Char('.'));
    const QString bare = stop ? line.chopped(1) : line;
    for (const Shape &shape : Shapes()) {
        const QRegularExpressionMatch match = shape.pattern.match(bare);
        if (!match.hasMatch())
            continue;
        QString text = QCoreApplication::translate("MessageText", shape.text);
        // One pass over the parts: a file name holding "%2" is not filled in again.
        QStringList parts = match.capturedTexts();
        parts.removeFirst();
        switch (parts.size()) {
        case 0: break;
        case 1: text = text.arg(parts[0]); break;
        case 2: text = text.arg(parts[0], parts[1]); break;
        case 4: text = text.arg(parts[0], parts[1], parts[2], parts[3]); break;
        default:
            for (const QString &part : parts)
                text = text.arg(part);
        }
        return stop ? text + QLatin1Char('.') : text;
    }
    return line;
}

} // namespace

QString MessageText(const QString &message)
{
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = LineText(line);
    return lines.join(QLatin1Char('\n'));
}
