/*
 * Builds the borderless first-run language dialog. Three tool buttons sit in a group box, each
 * showing a small flag that is drawn in code and framed, and a click on any of them passes its
 * language code to choose. choose stores the language together with the emptied recent entries in
 * one settings write, then accepts. Until m_chosen is set, reject and closeEvent refuse to close
 * the dialog. setVisible centres the dialog on its owner's window as it appears, and paintEvent
 * adds an outline because the window has no frame.
 */
#include "host/frmLanguage.h"

#include "host/modDisplay.h"
#include "platform/settings.h"
#include "platform/windowlook.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace host {
namespace {

// Every flag is drawn at this size, and each button shows its icon at it too, so the pictures are
// never scaled.
const QSize kFlagSize(36, 24);

QPixmap czechFlag()
{
    QPixmap flag(kFlagSize);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = kFlagSize.width(), h = kFlagSize.height();
    p.fillRect(0, 0, w, h / 2, Qt::white);
    // h - h / 2 gives the lower band the odd pixel when the height is odd; at 24 both bands are 12
    // pixels high.
    p.fillRect(0, h / 2, w, h - h / 2, QColor(215, 20, 26));
    // The wedge joins both left corners to the centre, so at 36 by 24 its tip is at (18, 12), on
    // the line between the bands.
    QPainterPath wedge;
    wedge.moveTo(0, 0);
    wedge.lineTo(w / 2.0, h / 2.0);
    wedge.lineTo(0, h);
    wedge.closeSubpath();
    p.fillPath(wedge, QColor(17, 69, 126));
    return flag;
}

QPixmap britishFlag()
{
    QPixmap flag(kFlagSize);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = kFlagSize.width(), h = kFlagSize.height();
    const QColor red(200, 16, 46);
    flag.fill(QColor(1, 33, 105));
    // The wide white diagonals are drawn first and the narrow red ones over them, so white borders
    // the red on either side.
    p.setPen(QPen(Qt::white, 5));
    p.drawLine(0, 0, w, h);
    p.drawLine(0, h, w, 0);
    p.setPen(QPen(red, 1.6));
    p.drawLine(0, 0, w, h);
    p.drawLine(0, h, w, 0);
    // The 8-pixel white cross is centred: at 36 by 24 the upright spans x 14 to 21 and the bar
    // spans y 8 to 15, and the 4-pixel red cross lies inside it.
    p.fillRect(w / 2 - 4, 0, 8, h, Qt::white);
    p.fillRect(0, h / 2 - 4, w, 8, Qt::white);
    p.fillRect(w / 2 - 2, 0, 4, h, red);
    p.fillRect(0, h / 2 - 2, w, 4, red);
    return flag;
}

QPixmap germanFlag()
{
    QPixmap flag(kFlagSize);
    QPainter p(&flag);
    const int w = kFlagSize.width(), h = kFlagSize.height();
    // Each band is h / 3 high and the last takes whatever remains, so an odd height goes to the
    // bottom band; at 24 every band is 8.
    p.fillRect(0, 0, w, h / 3, Qt::black);
    p.fillRect(0, h / 3, w, h / 3, QColor(221, 0, 0));
    p.fillRect(0, 2 * (h / 3), w, h - 2 * (h / 3), QColor(255, 206, 0));
    return flag;
}

// Draws on the copy it was given; adjusted(0, 0, -1, -1) puts the right and bottom lines on the
// last column and row instead of just outside the pixmap.
QPixmap framed(QPixmap flag)
{
    QPainter p(&flag);
    p.setPen(QColor(96, 96, 96));
    p.drawRect(flag.rect().adjusted(0, 0, -1, -1));
    return flag;
}

} // namespace

frmLanguage::frmLanguage(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmLanguage"));
    setModal(true);
    setFixedSize(242, 114);
    qir::UseWindowBackground(*this);

    Frame1 = new QGroupBox(QStringLiteral("Jazyk / Language / Sprache"), this);
    Frame1->setGeometry(8, 6, 226, 100);

    // Each row ties together the member to fill, the caption under the icon, the code that both
    // names the button and goes to choose, and the picture.
    const struct {
        QToolButton** button;
        const char* caption;
        const char* code;
        QPixmap picture;
    } buttons[] = {
        {&cmdCzech, "Česky", "Czech", czechFlag()},
        {&cmdEnglish, "English", "English", britishFlag()},
        {&cmdDeutsch, "Deutsch", "Deutsch", germanFlag()},
    };
    // Buttons are 65 wide and step by 73, leaving 8-pixel gaps: they sit at x 8, 81 and 154.
    int x = 8;
    for (const auto& b : buttons) {
        auto* button = new QToolButton(Frame1);
        button->setObjectName(QStringLiteral("cmd") + QLatin1String(b.code));
        button->setText(QString::fromUtf8(b.caption));
        button->setIcon(QIcon(framed(b.picture)));
        button->setIconSize(kFlagSize);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setGeometry(x, 26, 65, 65);
        // The code is captured by value, so the click handler still works after the table goes
        // away at the end of the constructor.
        const QString code = QLatin1String(b.code);
        connect(button, &QToolButton::clicked, this, [this, code] { choose(code); });
        *b.button = button;
        x += 73;
    }
    cmdCzech->setFocus();
}

void frmLanguage::choose(const QString& language)
{
    // Set before anything is stored, so reject and closeEvent let the dialog close even if the
    // write below fails.
    m_chosen = language;
    // The choice and the emptied recent entries are one write.
    qir::SettingsChange change;
    change.setLanguage(language);
    ClearRecentFiles(change);
    change.store();
    accept();
}

void frmLanguage::setVisible(bool visible)
{
    // Centres the dialog only on the step from hidden to shown, and only when it has a parent; the
    // area used is the frame of the parent's top-level window.
    if (visible && !isVisible() && parentWidget()) CentreWindow(*this, parentWidget()->window()->frameGeometry());
    QDialog::setVisible(visible);
}

void frmLanguage::reject()
{
    // Only a choice closes the dialog.
    if (!m_chosen.isEmpty()) QDialog::reject();
}

void frmLanguage::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open when the window manager's close button is used
    // before a language is chosen.
    if (m_chosen.isEmpty())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void frmLanguage::paintEvent(QPaintEvent* event)
{
    // The base paint runs first, so the outline lies over the background; the adjusted rectangle
    // keeps the one-pixel line inside the widget.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ClearRecentFiles(qir::SettingsChange& change)
{
    // Five empty strings: the count is what limits the emptying to the first five entries.
    change.setHostRecentFiles(QStringList(5, QString()));
}

} // namespace host
