/*
 * Edits one comment text in a dialog. setComment stores the text and fills the box. Both buttons
 * pass their index to cmdFinish_Click, and only OK copies the box back into the stored comment
 * before accepting. resizeEvent places the box and the buttons by hand from the fixed margins, so
 * the box grows with the window and the buttons stay in one row below it.
 */
#include "plugin/export/fComment.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace qirexport {
namespace {

constexpr int kMargin = 4;
constexpr int kTop = 8;
constexpr int kGap = 8;
// resizeEvent keeps room for one button height below the box and uses the width to right-align OK.
constexpr QSize kButton(81, 25);

} // namespace

fComment::fComment(QWidget* owner)
    : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Text Comment"));
    resize(360, 220);

    m_txtComment = new QPlainTextEdit(this);
    m_txtComment->setObjectName(QStringLiteral("txtComment"));
    m_txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const char* const captions[2] = {"Cancel", "OK"};
    for (int i = 0; i < 2; ++i) {
        m_cmdFinish[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        m_cmdFinish[size_t(i)]->setObjectName(QStringLiteral("cmdFinish%1").arg(i));
        m_cmdFinish[size_t(i)]->resize(kButton);
        // The captured index picks the branch in cmdFinish_Click: 0 rejects, 1 accepts.
        connect(m_cmdFinish[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdFinish_Click(i); });
    }
}

void fComment::setComment(const QString& comment)
{
    m_comment = comment;
    m_txtComment->setPlainText(comment);
}

void fComment::cmdFinish_Click(int index)
{
    // On Cancel the stored text is still the one setComment gave, so Comment() returns it
    // unchanged.
    if (index == 1) {
        m_comment = m_txtComment->toPlainText();
        accept();
    } else {
        reject();
    }
}

void fComment::resizeEvent(QResizeEvent* event)
{
    // The box fills the window above the button row.
    const int width = std::max(0, this->width() - 2 * kMargin);
    // At the starting size 360×220 the box is 352×171 (220−8−16−25) at (4, 8). The buttons sit at
    // y 187, and OK's right edge at x 356 lines up with the box.
    const int height = std::max(0, this->height() - kTop - 2 * kGap - kButton.height());
    m_txtComment->setGeometry(kMargin, kTop, width, height);
    const int buttonsTop = kTop + height + kGap;
    m_cmdFinish[0]->move(kMargin, buttonsTop);
    m_cmdFinish[1]->move(kMargin + width - kButton.width(), buttonsTop);
    QDialog::resizeEvent(event);
}

} // namespace qirexport
