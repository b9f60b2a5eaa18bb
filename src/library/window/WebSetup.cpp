/*
 * Switches on OpenGL context sharing, which Qt needs set before the application object exists.
 */
#include "library/window/WebSetup.h"

#include <QCoreApplication>

void prepareWebEngine() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
