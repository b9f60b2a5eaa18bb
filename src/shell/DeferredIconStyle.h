#pragma once

#include <QProxyStyle>

// The application's style, as it was, but for the icons of the menu bar's
// and tool bars' extension buttons: they are read from their files the
// first time they are drawn, which is when a bar is too narrow for its
// items. Made at once, they cost every start-up the loading of each image
// format plugin Qt asks whether it can read them.
class DeferredIconStyle : public QProxyStyle {
public:
    explicit DeferredIconStyle(QStyle* base);
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
