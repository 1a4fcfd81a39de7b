/*
 * Drives the JPEG encoder without showing a form. SaveImage records the picture and the target
 * path. Load makes a fresh encoder and sets the sub-sampling and the quality through the controls,
 * so their change handlers pass each setting on; then it runs the OK path itself. note keeps the
 * first failure a handler meets, and cmdFinish_Click checks it before it samples the picture,
 * builds the whole stream in memory and hands it to ReplaceFile. On every path the image pointer
 * and the encoder are dropped, so SaveImage and Load must come again for another export.
 */
#include "plugin/export/fSaveJPG.h"

#include "platform/filenames.h"
#include "platform/wholefile.h"
#include "plugin/export/cImage.h"
#include "plugin/export/fComment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <sys/stat.h>

namespace qirexport {
namespace {

// The luminance factors are the digits before and after the colon; the two
// labelled entries have two blanks before the bracket.
const char* const kSubSamplings[] = {
    "1:1  [Max Quality]", "1:2", "2:1", "2:2  [Default]", "1:3", "3:1", "2:3", "3:2",
    "3:3", "1:4", "4:1", "2:4", "4:2", "3:4", "4:3", "4:4  [Max Compress]",
};
// Index 3 of kSubSamplings is "2:2  [Default]".
constexpr int kDefaultSubSampling = 3; // 2:2
constexpr int kExportQuality = 100;

int digit(const QString& text, int position)
{
    // Gives -1 for a non-digit or a position past the end. For "2:2  [Default]", positions 0 and 2
    // give 2 and 2.
    return position < text.size() ? text.at(position).digitValue() : -1;
}

} // namespace

fSaveJPG::fSaveJPG(QWidget* owner, const QString& modelWord)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_modelWord(modelWord)
{
    setWindowTitle(QStringLiteral("JPEG Compression Settings"));
    setFixedSize(281, 172);

    m_frame1 = new QGroupBox(this);
    m_frame1->setGeometry(6, 2, 269, 130);
    m_lblQuality = new QLabel(QStringLiteral("Quality:"), m_frame1);
    m_lblQuality->setGeometry(8, 14, 253, 16);
    m_hscQuality = new QScrollBar(Qt::Horizontal, m_frame1);
    m_hscQuality->setGeometry(8, 32, 253, 17);
    m_hscQuality->setRange(1, 100);
    // The start value 1 differs from kExportQuality, so Load's setValue emits valueChanged and
    // reaches the encoder.
    m_hscQuality->setValue(1);
    m_lblSubSample = new QLabel(QStringLiteral("Sub Sampling:"), m_frame1);
    m_lblSubSample->setGeometry(8, 58, 100, 16);
    m_cboSubSample = new QComboBox(m_frame1);
    m_cboSubSample->setGeometry(110, 55, 151, 22);
    // The items are added before the signal is connected, so the move to index 0 here runs no
    // handler.
    for (const char* entry : kSubSamplings) m_cboSubSample->addItem(QString::fromLatin1(entry));
    m_chkGreyscale = new QCheckBox(QStringLiteral("Greyscale"), m_frame1);
    m_chkGreyscale->setGeometry(8, 90, 120, 18);
    m_cmdComment = new QPushButton(QStringLiteral("Comment"), m_frame1);
    m_cmdComment->setGeometry(180, 88, 81, 25);

    const char* const captions[2] = {"Cancel", "OK"};
    for (int i = 0; i < 2; ++i) {
        m_cmdFinish[size_t(i)] = new QPushButton(QString::fromLatin1(captions[i]), this);
        m_cmdFinish[size_t(i)]->setGeometry(i == 0 ? 108 : 194, 140, 81, 25);
        connect(m_cmdFinish[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdFinish_Click(i); });
    }
    m_cmdFinish[1]->setDefault(true);

    connect(m_cboSubSample, &QComboBox::currentIndexChanged, this, &fSaveJPG::cboSubSample_Click);
    connect(m_chkGreyscale, &QCheckBox::clicked, this, &fSaveJPG::chkGreyscale_Click);
    connect(m_hscQuality, &QScrollBar::valueChanged, this, &fSaveJPG::hscQuality_Change);
    connect(m_cmdComment, &QPushButton::clicked, this, &fSaveJPG::cmdComment_Click);
}

fSaveJPG::~fSaveJPG() = default;

void fSaveJPG::SaveImage(qirjpeg::cImage* TheImage, const QString& FileName)
{
    m_image = TheImage;
    m_fileName = FileName;
}

fSaveJPG::Outcome fSaveJPG::Load()
{
    // Each load starts from a new encoder built with the model word; an earlier encoder and its
    // settings are dropped.
    m_jpeg = std::make_unique<qirjpeg::cJpeg>(m_modelWord);
    m_failure.clear();
    // Each change runs its handler, which hands the setting to the encoder.
    m_cboSubSample->setCurrentIndex(kDefaultSubSampling);
    m_hscQuality->setValue(kExportQuality);
    hide();
    // Load's result is the outcome of the OK path.
    return cmdFinish_Click(1);
}

void fSaveJPG::note(const qirjpeg::JpegError& error)
{
    // Later failures do not overwrite the first one, so the log names what went wrong first.
    if (error.failed() && m_failure.isEmpty()) m_failure = error.description;
}

void fSaveJPG::cboSubSample_Click()
{
    // Before Load and after a finish there is no encoder, and the handler leaves the controls as
    // they are.
    if (!m_jpeg) return;
    if (m_chkGreyscale->isChecked()) {
        m_cboSubSample->setEnabled(false);
        // Greyscale gives the first component factors 1 and 1 and the other two zero; Load never
        // checks the box.
        note(m_jpeg->SetSamplingFrequencies(1, 1, 0, 0, 0, 0));
        return;
    }
    m_cboSubSample->setEnabled(true);
    const QString entry = m_cboSubSample->currentText();
    // "3:2" passes luminance factors 3 and 2, and every chroma factor is 1.
    note(m_jpeg->SetSamplingFrequencies(digit(entry, 0), digit(entry, 2), 1, 1, 1, 1));
}

void fSaveJPG::chkGreyscale_Click()
{
    // Both greyscale states go through the sampling handler, which also enables or disables the
    // combo box.
    cboSubSample_Click();
}

void fSaveJPG::hscQuality_Change(int value)
{
    // Values outside 50 to 95 only mark the label; the encoder still gets the value, e.g. 100
    // during the export.
    const bool doubtful = value < 50 || value > 95;
    m_lblQuality->setText(QStringLiteral("Quality: %1").arg(value) + (doubtful ? QStringLiteral(" ???") : QString()));
    if (m_jpeg) m_jpeg->setQuality(value);
}

void fSaveJPG::cmdComment_Click()
{
    if (!m_jpeg) return;
    // Seeded with the encoder's comment, so Cancel hands the same text back to setComment.
    fComment dialog(this);
    dialog.setComment(m_jpeg->Comment());
    dialog.exec();
    note(m_jpeg->setComment(dialog.Comment()));
}

fSaveJPG::Outcome fSaveJPG::cmdFinish_Click(int index)
{
    // Index 0 stays Cancelled and touches nothing on disk.
    Outcome outcome = Outcome::Cancelled;
    if (index == 1) {
        outcome = Outcome::NotEncoded;
        QByteArray stream;
        if (!m_failure.isEmpty()) {
            // A setting failed; the export ends with it.
        } else if (!m_jpeg || !m_image || m_jpeg->SampleHDC(m_image->hDC(), m_image->Width(), m_image->Height(), 0, 0) != 0) {
            // A missing encoder or image, or any nonzero result from SampleHDC, counts as a
            // sampling failure.
            m_failure = QStringLiteral("The picture could not be sampled");
        } else if (const qirjpeg::JpegError built = m_jpeg->BuildStream(stream); built.failed()) {
            m_failure = built.description;
        } else if (!ReplaceFile(m_fileName, stream)) {
            m_failure = QStringLiteral("The file could not be written");
            // Only this branch reaches the disk; every earlier failure leaves the target
            // untouched.
            outcome = Outcome::NotWritten;
        } else {
            outcome = Outcome::Written;
        }
    }
    // Released on every path, Cancel included.
    m_image = nullptr;
    m_jpeg.reset();
    // Sets the dialog's result: Accepted only for Written.
    done(outcome == Outcome::Written ? Accepted : Rejected);
    return outcome;
}

bool ReplaceFile(const QString& path, const QByteArray& bytes)
{
    // chmod by the path's own bytes, which QFile could not reach for a name
    // that is not UTF-8; like QFile's, it changes what a link leads to.
    const QByteArray native = qir::NameToNative(path);
    const std::optional<struct stat> target = qir::StatPath(path);
    // Keeps all twelve permission and mode bits. It is 0 when nothing lies at the path, and then
    // unlock stays false.
    const mode_t before = target ? target->st_mode & 07777 : 0;
    // A mode of 0444, for example, becomes 0644 (0444 | 0200) for the write.
    const bool unlock = target && !(before & S_IWUSR);
    if (unlock) ::chmod(native.constData(), before | S_IWUSR);
    const bool written = qir::SaveWholeFile(path, bytes);
    // Only a failed write puts the earlier mode back; after a success the mode is not touched
    // again here.
    if (!written && unlock) ::chmod(native.constData(), before);
    return written;
}

} // namespace qirexport
