#pragma once

// The library window's controls, found by their object names as a test
// of the whole program finds them.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace librarytest {

inline QWidget* addressPanel(const QWidget& window) { return window.findChild<QWidget*>(QStringLiteral("Panel1")); }
inline QLineEdit* addressField(const QWidget& window) { return window.findChild<QLineEdit*>(QStringLiteral("Edit1")); }
inline QPushButton* goButton(const QWidget& window) { return window.findChild<QPushButton*>(QStringLiteral("Button1")); }
// Null until the window is first shown, and when the browser cannot start.
inline QWidget* browserView(const QWidget& window) { return window.findChild<QWidget*>(QStringLiteral("WebBrowser1")); }
inline QLabel* browserMessage(const QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("BrowserMessage")); }

}  // namespace librarytest
