#pragma once

// The JPEG settings form that writes the screenshot strip. The export never
// shows it: its load sets the fixed settings (quality 100, sampling 2:2,
// colour, no comment of its own) and finishes as if OK had been pressed.

#include "plugin/export/cJpeg.h"

#include <QByteArray>
#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace qirjpeg {
class cImage;
}

namespace qirexport {

class fSaveJPG final : public QDialog {
    Q_OBJECT
public:
    // What became of the export.
    enum class Outcome {
        Written,    // the file at the target path holds the picture
        NotEncoded, // the picture could not be sampled or encoded; nothing touched
        NotWritten, // the file could not be written; an earlier file is as it was
        Cancelled   // finished with Cancel; nothing touched
    };

    // The model word goes into the fixed comment of the file.
    fSaveJPG(QWidget* owner, const QString& modelWord);
    ~fSaveJPG() override;

    // The picture to write (not owned; it must outlive Load) and the target.
    void SaveImage(qirjpeg::cImage* TheImage, const QString& FileName);
    // The form's load, which is the whole export: it replaces whatever lies
    // at the target path only once the complete file is in memory, and in
    // one step. The encoder and the image are released when it returns.
    Outcome Load();
    // The English reason of a failed export, for the log.
    QString failure() const { return m_failure; }

private:
    void cboSubSample_Click();
    void chkGreyscale_Click();
    void hscQuality_Change(int value);
    void cmdComment_Click();
    Outcome cmdFinish_Click(int index);
    // Keeps the first failure of a handler: it ends the export.
    void note(const qirjpeg::JpegError& error);

    QGroupBox* m_frame1 = nullptr;
    QLabel* m_lblQuality = nullptr;
    QScrollBar* m_hscQuality = nullptr;
    QLabel* m_lblSubSample = nullptr;
    QComboBox* m_cboSubSample = nullptr;
    QCheckBox* m_chkGreyscale = nullptr;
    QPushButton* m_cmdComment = nullptr;
    std::array<QPushButton*, 2> m_cmdFinish{}; // 0 Cancel, 1 OK

    QString m_modelWord;
    qirjpeg::cImage* m_image = nullptr;
    QString m_fileName;
    std::unique_ptr<qirjpeg::cJpeg> m_jpeg;
    QString m_failure;
};

// Puts the bytes in place of whatever file lies at the path, in one step. A
// read-only file is made writable for that (its owner agreed to replace it)
// and left as it was when the new file could not take its place. False when
// nothing was written.
bool ReplaceFile(const QString& path, const QByteArray& bytes);

} // namespace qirexport
