#include "wizards/ClickableWidgets.h"

#include <QAccessibleWidget>
#include <QColor>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace caprello {

namespace {

// Runs an action on a left click of its widget and, for a widget that takes focus, on
// Enter, Return or Space; such a widget shows the style's focus frame while it has focus and
// is announced to screen readers with a press action.
class Activation : public QObject {
public:
    Activation(QWidget* widget, std::function<void()> act, bool keyboard, QAccessible::Role role)
        : QObject(widget), widget_(widget), act_(std::move(act)), keyboard_(keyboard), role_(role)
    {
        widget->installEventFilter(this);
        if (keyboard)
            widget->setFocusPolicy(Qt::StrongFocus);
    }

    void activate() { act_(); }
    bool keyboard() const { return keyboard_; }
    QAccessible::Role role() const { return role_; }

    // A key sequence that activates the widget from anywhere in its window.
    void addShortcut(const QKeySequence& keys)
    {
        auto* shortcut = new QShortcut(keys, widget_->window());
        QObject::connect(shortcut, &QShortcut::activated, this, [this] { act_(); });
        if (shortcut_.isEmpty())
            shortcut_ = keys;
    }
    const QKeySequence& shortcut() const { return shortcut_; }

    // The activation of a widget, or null.
    static Activation* of(const QObject* object)
    {
        for (QObject* child : object->children())
            if (auto* activation = dynamic_cast<Activation*>(child))
                return activation;
        return nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                act_();
                return true;
            }
            break;
        case QEvent::KeyPress:
            if (keyboard_ && IsActivationKey(*static_cast<QKeyEvent*>(event))) {
                act_();
                return true;
            }
            break;
        case QEvent::Paint:
            if (keyboard_ && widget_->hasFocus() && !painting_) {
                paintWithFocusFrame(event);
                return true;
            }
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool IsActivationKey(const QKeyEvent& key)
    {
        const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
        return !key.isAutoRepeat() && held == Qt::NoModifier &&
               (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space);
    }

    // The widget paints itself, then the style's focus frame goes round it.
    void paintWithFocusFrame(QEvent* event)
    {
        painting_ = true;
        QCoreApplication::sendEvent(widget_, event);
        painting_ = false;
        QPainter painter(widget_);
        QStyleOptionFocusRect option;
        option.initFrom(widget_);
        option.backgroundColor = widget_->palette().color(widget_->backgroundRole());
        widget_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, widget_);
    }

    QWidget* widget_;
    std::function<void()> act_;
    bool keyboard_;
    QAccessible::Role role_;
    QKeySequence shortcut_;
    bool painting_ = false;
};

// What a screen reader sees of a widget with a keyboard activation: its role (a link, a
// button), its name (a label's text unless named otherwise), a press action and its key.
class ActivationAccessible : public QAccessibleWidget {
public:
    ActivationAccessible(QWidget* widget, Activation& activation)
        : QAccessibleWidget(widget, activation.role()), activation_(activation)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto* label = qobject_cast<QLabel*>(widget()))
                return label->text();
        if (t == QAccessible::Accelerator && !activation_.shortcut().isEmpty())
            return activation_.shortcut().toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action == pressAction())
            activation_.activate();
        else
            QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && !activation_.shortcut().isEmpty())
            return {activation_.shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    Activation& activation_;
};

QAccessibleInterface* ActivationAccessibleFactory(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    Activation* activation = widget ? Activation::of(widget) : nullptr;
    if (!activation || !activation->keyboard())
        return nullptr;
    return new ActivationAccessible(widget, *activation);
}

Activation* Activate(QWidget* widget, std::function<void()> act, bool keyboard, QAccessible::Role role)
{
    auto* activation = new Activation(widget, std::move(act), keyboard, role);
    if (keyboard) {
        QAccessible::installFactory(&ActivationAccessibleFactory); // installed once however often asked
        // The widget may have been described already (setting up the form's texts does that
        // while a screen reader listens): drop that, so the next look finds the activation.
        if (QAccessibleInterface* described = QAccessible::queryAccessibleInterface(widget);
            described && !dynamic_cast<ActivationAccessible*>(described))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
    }
    return activation;
}

} // namespace

void OnLeftClick(QWidget* widget, std::function<void()> clicked)
{
    Activate(widget, std::move(clicked), false, QAccessible::NoRole);
}

void MakeLinkLabel(QLabel* label, std::function<void()> clicked, const QKeySequence& accessKey)
{
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    Activation* activation = Activate(label, std::move(clicked), true, QAccessible::Link);
    if (!accessKey.isEmpty())
        activation->addShortcut(accessKey);
}

void AddActivationKey(QWidget* widget, const QKeySequence& keys)
{
    if (Activation* activation = Activation::of(widget))
        activation->addShortcut(keys);
}

void MakeColourBox(QWidget* box, std::function<void()> clicked)
{
    box->setCursor(Qt::PointingHandCursor);
    Activate(box, std::move(clicked), true, QAccessible::Button);
}

QString ColourName(const Rgb& colour)
{
    return QColor(colour.red, colour.green, colour.blue).name(QColor::HexRgb).toUpper();
}

} // namespace caprello
