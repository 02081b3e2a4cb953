/*
 * Speaks lines of sound files on one engine channel and keeps the speaker button that repeats the
 * instruction. instruct, praise and the button go through say, which works out the wait and takes
 * a new turn; speak then plays one file and schedules itself for the next. The turn number tells
 * waiting calls of a replaced line to do nothing.
 */
#include "app/narrator.h"

#include <algorithm>

#include "app/globals.h"
#include "app/screen.h"

namespace {

// Above every node of a screen, so that the button is never hidden.
constexpr int kSpeakerZ = 1000;

const Narrator::Line kPraise[] = {
    {"voice/praise_1.mp3"}, {"voice/praise_2.mp3"}, {"voice/praise_3.mp3"},
    {"voice/praise_4.mp3"}, {"voice/praise_5.mp3"},
};

}  // namespace

bool Narrator::on() { return settings.readAloud; }

double Narrator::lengthOf(const Line& line) {
    double length = 0;
    for (const std::string& file : line) length += eng::Engine::get().soundSeconds(file);
    return length;
}

void Narrator::instruct(Line line, eng::Vec2 speaker, float after) {
    if (!on()) return;
    instruction_ = line;
    if (!hasSpeaker_) showSpeaker(speaker);
    say(std::move(line), after);
}

void Narrator::keepInstruction(Line line, eng::Vec2 speaker) {
    if (!on()) return;
    ownWordsUntil_ = eng::Engine::get().time() + lengthOf(line);
    instruction_ = std::move(line);
    if (!hasSpeaker_) showSpeaker(speaker);
}

void Narrator::showSpeaker(eng::Vec2 at) {
    speakerButton_ = screen_.addChild(eng::Sprite::create("Btn_speaker.png"), kSpeakerZ);
    speakerButton_->setPosition(at.x * screen_.scalefactorx, at.y * screen_.scalefactory);
    speakerButton_->setScale(screen_.scalefactorx, screen_.scalefactory);
    // The cover may have come before the button was made, so its state is applied here too.
    speakerButton_->setVisible(!covered_);
    speaker_ = Button(speakerButton_, screen_)
                   .sound("")
                   .moves(PressStyle::Dip)
                   .when([this] { return !covered_; })
                   .calls([this] { say(instruction_); });
    hasSpeaker_ = true;
}

void Narrator::coverSpeaker(bool covered) {
    covered_ = covered;
    if (speakerButton_) speakerButton_->setVisible(!covered);
}

void Narrator::say(Line line, float after) {
    // An empty line returns before it takes a turn, so it cuts nothing off, and speak can count on
    // a first file.
    if (!on() || line.empty()) return;
    // With the screen's own words ending at 12, a line asked for at 11 with no delay waits 1
    // second; at 13 the difference is -1 and it is spoken at once.
    after = std::max(after, static_cast<float>(ownWordsUntil_ - eng::Engine::get().time()));
    const unsigned turn = ++turn_;
    if (after <= 0) {
        speak(line, 0, turn);
        return;
    }
    screen_.scheduleOnce("narrator " + std::to_string(turn), after,
                         [this, line = std::move(line), turn] { speak(line, 0, turn); });
}

float Narrator::praise(const std::string& effect, float later, Line first) {
    if (!on()) return 0;
    eng::Engine& engine = eng::Engine::get();
    const int pick = engine.random().randomInt(0, static_cast<int>(std::size(kPraise)) - 1);
    // An effect of 1.2 seconds starting in 0.3 ends in 1.5; if the file being spoken has 2 seconds
    // left, after is 2.
    const float after = std::max(later + static_cast<float>(engine.soundSeconds(effect)),
                                 static_cast<float>(speakingUntil_ - engine.time()));
    Line line = std::move(first);
    line.insert(line.end(), kPraise[pick].begin(), kPraise[pick].end());
    const double length = lengthOf(line);
    say(std::move(line), after);
    return after + static_cast<float>(length);
}

bool Narrator::pressSpeaker(eng::Vec2 location) { return hasSpeaker_ && speaker_.press(location); }

void Narrator::speak(const Line& line, std::size_t part, unsigned turn) {
    // If turn 4 is waiting for its second file when another line is asked for, turn_ becomes 5 and
    // the call made for turn 4 ends here.
    if (turn != turn_) return;
    eng::Engine& engine = eng::Engine::get();
    engine.playOnChannel(kChannel, line[part]);
    const double length = engine.soundSeconds(line[part]);
    speakingUntil_ = engine.time() + length;
    if (part + 1 == line.size()) return;
    screen_.scheduleOnce("narrator " + std::to_string(turn) + " " + std::to_string(part + 1),
                         static_cast<float>(length), [this, line, part, turn] { speak(line, part + 1, turn); });
}
