#include "library/LibrarySchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

#include "library/KnotLibrary.h"

namespace zindle {

LibrarySchemeHandler::LibrarySchemeHandler(KnotLibrary& library, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), library_(library) {}

void LibrarySchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    KnotLibrary::Reply reply = library_.respond(job->requestUrl());
    if (reply.redirect.isValid()) {
        job->redirect(reply.redirect);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(reply.body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(reply.mimetype, buffer);
}

}  // namespace zindle
