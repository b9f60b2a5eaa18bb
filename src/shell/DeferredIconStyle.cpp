#include "shell/DeferredIconStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <functional>
#include <memory>
#include <optional>

namespace {

// An icon made the first time anything is asked of it but whether it is
// null; the copies of one icon share what is made.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : state_(std::make_shared<State>(State{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // The style's extension icons are never null.
    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }

private:
    struct State {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };
    const QIcon& icon() {
        if (!state_->icon) state_->icon = state_->make();
        return *state_->icon;
    }
    std::shared_ptr<State> state_;
};

}  // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base) : QProxyStyle(base) {}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Asked again when drawn, when the option and the widget may be gone:
    // of them the icon depends on the direction alone.
    QStyleOption asked;
    if (option) asked.direction = option->direction;
    const bool hasOption = option;
    QPointer<const DeferredIconStyle> style(this);
    QPointer<const QWidget> asker(widget);
    return QIcon(new DeferredIconEngine([style, icon, asked, hasOption, asker] {
        return style ? style->QProxyStyle::standardIcon(icon, hasOption ? &asked : nullptr, asker.data()) : QIcon();
    }));
}
