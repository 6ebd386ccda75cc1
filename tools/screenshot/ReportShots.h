// The print-template forms and the report engine's windows for review.
#pragma once
#include <QWidget>

#include <memory>

std::unique_ptr<QWidget> ReportManagerShot();
std::unique_ptr<QWidget> ReportDesignerShot();
std::unique_ptr<QWidget> ReportPreviewShot();
