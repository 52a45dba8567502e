/*
 * Lets a second process reach the first without a lock file or a protocol. Both sides compute the
 * same abstract socket name from the user id and folder; the first binds it, the later one
 * connects. The listener's Qt event loop then raises the window.
 */
#include "ui/window_forward.h"

#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QWidget>

#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// "\0battlecalc-<user>-<hash of the folder>": the folder's path may be longer than a socket's
// name can be, and another user's calculator on the same folder is not ours to raise.
sockaddr_un Address(const QString &folder, socklen_t &length)
{
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex();
    const QByteArray name = "battlecalc-" + QByteArray::number(::getuid()) + '-' + hash;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Byte 0 of sun_path stays zero, which marks the name as abstract. At most 11 + 10 + 1 + 40 =
    // 62 bytes follow, within its 108.
    std::memcpy(address.sun_path + 1, name.constData(), static_cast<std::size_t>(name.size()));
    // Abstract names compare by exact length, so bind and connect must both pass this one.
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + static_cast<std::size_t>(name.size()));
    return address;
}

void BringForward(QWidget *window)
{
    // Clears only the minimized bit, so a maximized window stays maximized.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void ComeForwardWhenAsked(QWidget *window, const QString &folder)
{
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    socklen_t length = 0;
    const sockaddr_un address = Address(folder, length);
    // Bind fails while another process holds the name; that one keeps answering.
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), length) != 0 || ::listen(listener, 4) != 0) {
        ::close(listener);
        return;
    }
    auto *notifier = new QSocketNotifier(listener, QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window, listener] {
        // The connection itself is the request: nothing is read from it.
        const int asked = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (asked >= 0)
            ::close(asked);
        BringForward(window);
    });
    // The notifier dies with its parent window but doesn't close the descriptor itself.
    QObject::connect(notifier, &QObject::destroyed, [listener] { ::close(listener); });
}

bool AskToComeForward(const QString &folder)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    socklen_t length = 0;
    const sockaddr_un address = Address(folder, length);
    // Succeeds once the connection is queued, possibly before the window is raised.
    const bool reached = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), length) == 0;
    ::close(socket);
    return reached;
}
