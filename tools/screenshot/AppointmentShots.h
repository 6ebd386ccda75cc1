// The appointment book's day, week and month views with sample appointments.
#pragma once
#include <QWidget>

#include <memory>

enum class TBookView;

std::unique_ptr<QWidget> AppointmentBookShot(TBookView view);
