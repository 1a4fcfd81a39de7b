#pragma once

#include <QDialog>

#include <array>

class QPlainTextEdit;
class QPushButton;

namespace qirexport {

// The comment dialog of the JPEG settings form: the text that a written
// file carries as its own comment. OK takes the text from the box, Cancel
// and the close box keep the comment as it was.
class fComment final : public QDialog {
    Q_OBJECT
public:
    explicit fComment(QWidget* owner);

    QString Comment() const { return m_comment; }
    // Also puts the text into the box.
    void setComment(const QString& comment);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void cmdFinish_Click(int index);

    QPlainTextEdit* m_txtComment = nullptr;
    std::array<QPushButton*, 2> m_cmdFinish{}; // 0 Cancel, 1 OK
    QString m_comment;
};

} // namespace qirexport
