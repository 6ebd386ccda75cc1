// Answers every ShowMessageForm call while it lives and keeps what was asked.
#pragma once
#include "Lib_TovekMessage.h"

#include <QList>
#include <QString>
#include <QStringList>

struct MessageCapture {
    struct Message {
        int type;
        QString text;
    };
    QList<Message> messages;
    bool answer = true;

    MessageCapture()
    {
        SetMessageAnswerer([this](int type, const QString &text) {
            messages.append({type, text});
            return answer;
        });
    }
    ~MessageCapture() { SetMessageAnswerer(nullptr); }
    // The texts asked, in order.
    QStringList Texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out << m.text;
        return out;
    }
    MessageCapture(const MessageCapture &) = delete;
    MessageCapture &operator=(const MessageCapture &) = delete;
};
