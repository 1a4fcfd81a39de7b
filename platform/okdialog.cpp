/*
 * The base of the program's one-button dialogs. The constructor builds a modal, fixed-size window
 * and cmdOK, whose click runs the subclass's applyOk and then accepts. keyPressEvent turns a bare
 * Esc into that click. setVisible moves the dialog over its owner's window each time it goes from
 * hidden to shown.
 */
#include "platform/okdialog.h"

#include "platform/windowlook.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace qir {

OkDialog::OkDialog(QWidget* owner, const QSize& size)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setFixedSize(size);
    UseWindowBackground(*this);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // applyOk runs before accept, while the dialog is still open. The close box goes through
    // reject and runs neither.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        applyOk();
        accept();
    });
}

QFrame* OkDialog::addRule(int x, int y, int width)
{
    // A sunken horizontal line is drawn as a dark line over a light one.
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // A height of 2 leaves one pixel for the dark line and one for the light line of the sunken
    // frame.
    rule->setGeometry(x, y, width, 2);
    return rule;
}

void OkDialog::keyPressEvent(QKeyEvent* event)
{
    // Left alone, QDialog would reject on Esc. Esc with any modifier still reaches it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void OkDialog::setVisible(bool visible)
{
    // Only a hidden-to-shown change moves the dialog, so repeated show calls leave it where it is.
    // It is centred on the owner's top-level window, not on the owner widget.
    if (visible && !isVisible() && parentWidget()) {
        QRect placed = frameGeometry();
        placed.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(placed.topLeft());
    }
    QDialog::setVisible(visible);
}

} // namespace qir
