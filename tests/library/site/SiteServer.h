#pragma once

// A static web server on 127.0.0.1 for a published site, as nginx with
// `error_page 404 /404.html` serves one: a folder's address without its
// slash is sent on to it, a folder answers with its index.html, anything
// missing with 404 and the site's 404.html (or no body at all, when asked).

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include "LocalHttp.h"

namespace sitetest {

class SiteServer : public QObject {
public:
    explicit SiteServer(QString root) : root_(std::move(root)) {
        httptest::answerRequests(server_, [this](QTcpSocket* socket, const QByteArray& target) { answer(socket, target); });
    }
    bool start() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    struct Request {
        QByteArray path;
        int status = 0;
        qint64 at = 0;  // milliseconds since the server was made
    };
    QList<Request> requests;
    bool notFoundBody = true;  // false: a 404 carries no body

    int statusOf(const QByteArray& path) const {
        for (const Request& r : requests)
            if (r.path == path) return r.status;
        return 0;
    }

private:
    static QByteArray typeOf(const QString& file) {
        if (file.endsWith(QLatin1String(".html"))) return "text/html; charset=utf-8";
        if (file.endsWith(QLatin1String(".svg"))) return "image/svg+xml";
        if (file.endsWith(QLatin1String(".json"))) return "application/json";
        return "application/octet-stream";
    }

    void answer(QTcpSocket* socket, const QByteArray& target) {
        const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
        const QString decoded = QUrl::fromPercentEncoding(path);
        int status = 200;
        QByteArray head, body;
        QString file = QDir(root_).filePath(decoded.mid(1));
        if (decoded.split(QLatin1Char('/')).contains(QStringLiteral("..")) || !decoded.startsWith(QLatin1Char('/'))) {
            status = 400;
        } else if (QFileInfo(file).isDir() && !decoded.endsWith(QLatin1Char('/'))) {
            status = 301;
            head = "Location: " + path + "/\r\n";
        } else {
            if (QFileInfo(file).isDir()) file = QDir(file).filePath(QStringLiteral("index.html"));
            QFile f(file);
            if (QFileInfo(file).isFile() && f.open(QIODevice::ReadOnly)) {
                body = f.readAll();
                head = "Content-Type: " + typeOf(file) + "\r\n";
            } else {
                status = 404;
                QFile page(QDir(root_).filePath(QStringLiteral("404.html")));
                if (notFoundBody && page.open(QIODevice::ReadOnly)) {
                    body = page.readAll();
                    head = "Content-Type: text/html; charset=utf-8\r\n";
                }
            }
        }
        requests.append({path, status, clock_.elapsed()});
        const QByteArray reason = status == 200 ? "OK" : status == 301 ? "Moved Permanently" : status == 404 ? "Not Found" : "Bad Request";
        httptest::reply(socket, status, reason, head, body);
    }

    QString root_;
    QTcpServer server_;
    QElapsedTimer clock_ = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
};

}  // namespace sitetest
