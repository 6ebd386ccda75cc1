/*
 * A wait panel covering its parent, hidden at first, with a circular progress and a
 * "Bekleyiniz..." label near the centre. SetWaiting shows it and runs the progress, or hides it
 * and stops the progress.
 */
#include "WaitPanel.h"

#include "CircularProgress.h"
#include "OLabel.h"

TReportWaitPanel::TReportWaitPanel(QWidget *parent) : QWidget(parent)
{
    // The size is taken from the parent once, at construction; later parent resizes are not
    // followed.
    setGeometry(parent->rect());
    progress_ = new TCircularProgress(100, this);
    // The 40×40 progress sits left of centre and the label starts just to its right, so the two
    // read as one line.
    progress_->setGeometry(width() / 2 - 60, height() / 2 - 40, 40, 40);
    auto *label = new TOLabel(this);
    label->SetCaption(QStringLiteral("   Bekleyiniz..."));
    label->setGeometry(width() / 2 - 20, height() / 2 - 32, 140, 24);
    hide();
}

void TReportWaitPanel::SetWaiting(bool waiting)
{
    setVisible(waiting);
    if (waiting)
        progress_->Start();
    else
        progress_->Stop();
}
