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

namespace librarytest {

// Answers every GET with the page set for its path, else a small page
// titled "knot", and remembers the paths asked for.
class PageServer : public QObject {
public:
    PageServer() { connect(&server_, &QTcpServer::newConnection, this, &PageServer::accept); }
    bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    QString base() const { return origin() + QStringLiteral("/knot/"); }
    bool asked(const QString& path) const { return paths.contains(path); }

    QStringList paths;
    QHash<QByteArray, QByteArray> pages;  // by path, query included

private:
    void accept() {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                buffer_[socket] += socket->readAll();
                if (!buffer_[socket].contains("\r\n\r\n")) return;
                const QList<QByteArray> request = buffer_[socket].split(' ');
                buffer_.remove(socket);
                const QByteArray path = request.value(1);
                if (path != "/favicon.ico") paths << QString::fromLatin1(path);
                const QByteArray body =
                    pages.value(path, "<html><head><title>knot</title></head><body>knot</body></html>");
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n"
                              "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                socket->disconnectFromHost();
            });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffer_;
};

}  // namespace librarytest
