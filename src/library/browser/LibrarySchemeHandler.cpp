#include "library/browser/LibrarySchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>

namespace zindle {

LibrarySchemeHandler::LibrarySchemeHandler(LibraryBrowser::Responder library, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), library_(std::move(library)) {}

void LibrarySchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    if (job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    KnotLibrary::Reply reply = library_(job->requestUrl());
    if (reply.redirect.isValid()) {
        job->redirect(reply.redirect);
        return;
    }
    auto* buffer = new QBuffer(job);
    buffer->setData(reply.body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(reply.mimeType, buffer);
}

}  // namespace zindle
