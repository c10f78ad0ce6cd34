#pragma once

#include "core/Clock.h"
#include "core/Prompter.h"

#include <QList>
#include <deque>
#include <functional>

// Records every message the code under test shows and answers questions from a
// queue. With the queue empty a question gets its default answer.
class ScriptedPrompter : public Prompter {
  public:
    Msg::Answer show(const Message& message) override {
        shown.append(message);
        if (whileShown) whileShown(message);
        if (message.beep) ++beeps;
        if (message.buttons == Msg::Buttons::Ok) return Msg::Answer::Ok;
        if (answers.empty()) return message.defaultAnswer;
        const Msg::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void beep() override { ++beeps; }

    void answer(Msg::Answer a) { answers.push_back(a); }
    QStringList texts() const {
        QStringList list;
        for (const auto& m : shown) list << m.text;
        return list;
    }
    const Message& last() const { return shown.last(); }
    void clear() {
        shown.clear();
        answers.clear();
        beeps = 0;
    }

    QList<Message> shown;
    std::deque<Msg::Answer> answers;
    // Runs while a message is on screen, as another copy's work would.
    std::function<void(const Message&)> whileShown;
    int beeps = 0;
};

class FixedClock : public Clock {
  public:
    explicit FixedClock(QDate day = QDate(2026, 12, 12)) : day_(day) {}
    QDate today() const override { return day_; }
    void set(QDate day) { day_ = day; }

  private:
    QDate day_;
};
