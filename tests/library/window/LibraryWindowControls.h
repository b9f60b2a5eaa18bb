#pragma once

// The library window's controls, found by their object names as a test
// of the whole program finds them.

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace librarytest {

inline QWidget* addressPanel(const QWidget& window) { return window.findChild<QWidget*>(QStringLiteral("Panel1")); }
inline QLineEdit* addressField(const QWidget& window) { return window.findChild<QLineEdit*>(QStringLiteral("Edit1")); }
inline QPushButton* goButton(const QWidget& window) { return window.findChild<QPushButton*>(QStringLiteral("Button1")); }
// Null until the window is first shown, and when the browser cannot start.
inline QWidget* browserView(const QWidget& window) { return window.findChild<QWidget*>(QStringLiteral("WebBrowser1")); }
inline QLabel* browserMessage(const QWidget& window) { return window.findChild<QLabel*>(QStringLiteral("BrowserMessage")); }

// The boxes a download opens: the question what to do with the file, with
// its Open and Save buttons, and the warning when that fails.
inline const QString kDownloadQuestion = QStringLiteral("DownloadQuestion");
inline const QString kDownloadWarning = QStringLiteral("DownloadWarning");
inline const QString kOpenDownload = QStringLiteral("OpenDownload");
inline const QString kSaveDownload = QStringLiteral("SaveDownload");
// The window's question box, null while none is open.
inline QMessageBox* downloadQuestion(const QWidget& window) { return window.findChild<QMessageBox*>(kDownloadQuestion); }
inline QPushButton* openDownloadButton(const QWidget& question) { return question.findChild<QPushButton*>(kOpenDownload); }
inline QPushButton* saveDownloadButton(const QWidget& question) { return question.findChild<QPushButton*>(kSaveDownload); }

}  // namespace librarytest
