#pragma once

// What the tests' small HTTP servers on 127.0.0.1 share: reading each
// request's head and answering it once, the connection closed after.

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace httptest {

// For each connection `server` takes, calls `answer` with the socket and
// the target of the request line once the whole head has come; the answer
// writes its reply, and the socket is deleted when it closes.
inline void answerRequests(QTcpServer& server, const std::function<void(QTcpSocket*, const QByteArray&)>& answer) {
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, answer] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            struct Head {
                QByteArray bytes;
                bool answered = false;
            };
            auto* head = new Head;
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head, answer] {
                head->bytes += socket->readAll();
                if (head->answered || !head->bytes.contains("\r\n\r\n")) return;
                head->answered = true;
                answer(socket, head->bytes.split(' ').value(1));
            });
            QObject::connect(socket, &QObject::destroyed, [head] { delete head; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

// An HTTP/1.1 reply that closes the connection.
inline void reply(QTcpSocket* socket, int status, const QByteArray& reason, const QByteArray& head,
                  const QByteArray& body) {
    socket->write("HTTP/1.1 " + QByteArray::number(status) + " " + reason + "\r\n" + head +
                  "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace httptest
