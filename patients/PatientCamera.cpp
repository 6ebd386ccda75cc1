/*
 * Takes a patient photo from a connected camera: ShowCameraForm acts only in "Photo" mode and when
 * a video input exists, then runs a modal form listing the cameras. Live frames flow through a
 * video sink into a preview label, and the chosen device id is kept in the KAMERA section of the
 * settings file so it is preselected next time. A captured image is written as a BMP to a fixed
 * Temp file and accepts the form, so the caller gets true only when a picture was saved.
 */
#include "PatientCamera.h"

#include "FileNames.h"
#include "IniFiles.h"
#include "Lib_TovekMessage.h"
#include "OBitBtn.h"
#include "OCombo.h"
#include "OForms.h"
#include "OLabel.h"

#include <QAction>
#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

const QString CameraSection = QStringLiteral("KAMERA");
const QString DeviceKey = QStringLiteral("Cihaz");

class TCameraForm : public TOForm {
  public:
    TCameraForm(const QList<QCameraDevice> &devices, const QString &settingsPath, const QString &pictureFile)
        : TOForm(0), devices_(devices), settings_(settingsPath), pictureFile_(pictureFile)
    {
        SetCaption(QStringLiteral("KAMERA"));
        SetClientSize(660, 560);
        auto *column = new QVBoxLayout(Client());
        cameras_ = new TOCombo(Client());
        cameras_->setObjectName(QStringLiteral("ComboKamera"));
        for (const QCameraDevice &d : devices_)
            cameras_->addItem(d.description(), d.id());
        column->addWidget(cameras_);
        preview_ = new TOLabel(Client());
        preview_->setObjectName(QStringLiteral("ImageKamera"));
        preview_->setMinimumSize(640, 450);
        preview_->setAlignment(Qt::AlignCenter);
        column->addWidget(preview_, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        TOBitBtn *take = AddActionButton(this, Client(), buttons, QStringLiteral("Çek#Enter"), "ActionCek",
                                         QKeySequence(Qt::Key_Return), 130);
        TOBitBtn *close = AddActionButton(this, Client(), buttons, QStringLiteral("Kapat#Esc"), "ActionKapat",
                                          QKeySequence(Qt::Key_Escape), 130);
        column->addLayout(buttons);
        // Capture is asynchronous; the result arrives through imageCaptured or errorOccurred, and
        // an error leaves the form open for another try.
        connect(take->Action(), &QAction::triggered, &capture_, [this] { capture_.capture(); });
        connect(close->Action(), &QAction::triggered, this, &QDialog::reject);

        session_.setVideoSink(&sink_);
        session_.setImageCapture(&capture_);
        connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            // Each frame is scaled to the label's current size keeping its aspect ratio, so the
            // preview follows resizing.
            preview_->setPixmap(QPixmap::fromImage(frame.toImage()).scaled(preview_->size(), Qt::KeepAspectRatio));
        });
        connect(&capture_, &QImageCapture::imageCaptured, this, [this](int, const QImage &picture) { keep(picture); });
        connect(&capture_, &QImageCapture::errorOccurred, this, [](int, QImageCapture::Error, const QString &text) {
            ShowMessageForm(MessageWarning, QStringLiteral("Resim çekilemedi !#") + text);
        });
        // Item data holds the device id as bytes, so the stored string is converted back; an
        // unknown or missing id yields -1 and the first camera is used.
        const int saved = cameras_->findData(settings_.ReadString(CameraSection, DeviceKey, QString()).toUtf8());
        cameras_->setCurrentIndex(saved < 0 ? 0 : saved);
        // Connected only after the saved index is set, so the camera starts once, by the explicit
        // call below.
        connect(cameras_, &QComboBox::currentIndexChanged, this, [this](int index) { startCamera(index); });
        startCamera(cameras_->currentIndex());
    }

  private:
    void startCamera(int index)
    {
        // Guards the -1 a combo gives when it has no current item.
        if (index < 0 || index >= devices_.size())
            return;
        // Assigning the new camera destroys the previously selected one.
        camera_ = std::make_unique<QCamera>(devices_.at(index));
        session_.setCamera(camera_.get());
        camera_->start();
        settings_.WriteString(CameraSection, DeviceKey, QString::fromUtf8(devices_.at(index).id()));
    }

    void keep(const QImage &picture)
    {
        // Creates the Temp folder when missing; each shot overwrites the same file.
        QDir().mkpath(QFileInfo(pictureFile_).absolutePath());
        if (!picture.save(pictureFile_, "BMP")) {
            ShowMessageForm(MessageWarning, QStringLiteral("Resim kaydedilemedi !#") + pictureFile_);
            return;
        }
        accept();
    }

    QList<QCameraDevice> devices_;
    TIniFile settings_;
    QString pictureFile_;
    TOCombo *cameras_;
    TOLabel *preview_;
    QMediaCaptureSession session_;
    QVideoSink sink_;
    QImageCapture capture_;
    std::unique_ptr<QCamera> camera_;
};

} // namespace

QString CameraPictureFile(const QString &programFolder)
{
    // For example "C:/Prog" gives "C:/Prog/Temp/Cam_Resim.Bmp", the file the camera form writes.
    return QDir(programFolder).filePath(QStringLiteral("Temp/Cam_Resim.Bmp"));
}

bool ShowCameraForm(const QString &mode, const QString &settingsFile, const QString &programFolder)
{
    if (mode != QLatin1String("Photo"))
        return false;
    const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
    if (devices.isEmpty()) {
        ShowMessageForm(MessageWarning, QStringLiteral("Bu bilgisayara bağlı bir kamera bulunamadı !"));
        return false;
    }
    TCameraForm form(devices, ResolvePath(programFolder, settingsFile), CameraPictureFile(programFolder));
    // Closing with Kapat rejects the form, so false means no new picture was written.
    return form.exec() == QDialog::Accepted;
}
