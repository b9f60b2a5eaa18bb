#pragma once

// A small HTTP server on 127.0.0.1 standing in for an online library.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

#include "LocalHttp.h"

namespace librarytest {

// Answers every GET through the handler set for its path, else with the
// page set for it (its head from `heads`, else HTML), else a small page
// titled "knot", and remembers the paths asked for.
class PageServer : public QObject {
public:
    PageServer() {
        httptest::answerRequests(server_, [this](QTcpSocket* socket, const QByteArray& path) {
            if (path != "/favicon.ico") paths << QString::fromLatin1(path);
            if (const auto handler = handlers.constFind(path); handler != handlers.cend()) {
                (*handler)(socket);
                return;
            }
            httptest::reply(socket, 200, "OK", heads.value(path, "Content-Type: text/html\r\n"),
                            pages.value(path, "<html><head><title>knot</title></head><body>knot</body></html>"));
        });
    }
    bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QString base() const { return origin() + QStringLiteral("/knot/"); }
    bool asked(const QString& path) const { return paths.contains(path); }

    QStringList paths;
    QHash<QByteArray, QByteArray> pages;  // by path, query included
    QHash<QByteArray, QByteArray> heads;  // header lines, each ended by CR LF
    QHash<QByteArray, std::function<void(QTcpSocket*)>> handlers;

private:
    QTcpServer server_;
};

}  // namespace librarytest
