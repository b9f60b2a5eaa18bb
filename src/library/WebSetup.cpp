#include "library/WebSetup.h"

#include <QCoreApplication>

void preparewebengine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
