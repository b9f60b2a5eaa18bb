// The program's style: the bars' extension icons read from their files
// only when first drawn, and drawn as the style it wraps draws them.

#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QtTest>
#include <memory>
#include <vector>

#include "shell/DeferredIconStyle.h"

namespace {

// Whether an image format plugin has been loaded into this process.
bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

}  // namespace

class DeferredIconStyleTest : public QObject {
    Q_OBJECT
private slots:
    void extensionIconsAreReadWhenFirstDrawnAndLookTheSame() {
        const QString name = QApplication::style()->name();
        DeferredIconStyle style(QStyleFactory::create(name));
        std::unique_ptr<QStyle> plain(QStyleFactory::create(name));
        const QStyle::StandardPixmap extensions[] = {QStyle::SP_ToolBarHorizontalExtensionButton,
                                                     QStyle::SP_ToolBarVerticalExtensionButton};
        QVERIFY(!imagePluginLoaded());
        std::vector<QIcon> deferred;
        for (const auto icon : extensions) deferred.push_back(style.standardIcon(icon));
        for (const QIcon& icon : deferred) QVERIFY(!icon.isNull());
        QVERIFY(!imagePluginLoaded());
        for (std::size_t i = 0; i < deferred.size(); ++i)
            for (const int side : {8, 16, 32}) {
                const QImage shown = deferred[i].pixmap(side, side).toImage();
                QVERIFY(!shown.isNull());
                QCOMPARE(shown, plain->standardIcon(extensions[i]).pixmap(side, side).toImage());
            }
        // Other icons are the style's own.
        QCOMPARE(style.standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16, 16).toImage(),
                 plain->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(16, 16).toImage());
    }
};

QTEST_MAIN(DeferredIconStyleTest)
#include "test_deferrediconstyle.moc"
