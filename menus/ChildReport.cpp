#include "menus/ChildReport.h"

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/progress_file.h"
#include "engine/engine.h"

using namespace eng;

namespace {

// Design points on the 1024 x 768 grid, on the corner's board. The heading and the choice of
// today or the week under the board's own heading; the days' bars on the left, the activities'
// rows on the right, a key to the colours under them and the two buttons at the foot.
constexpr Vec2 kPanel{512, 384};
constexpr Vec2 kPicture{95, 600};
constexpr float kPictureScale = 0.55f;
constexpr Vec2 kHeading{140, 600};
// A heading wider than this (a long name) is drawn smaller, so that it ends before the buttons.
constexpr float kHeadingWidth = 430;
constexpr Vec2 kToday{680, 600}, kWeek{870, 600};
constexpr float kSmallScale = 0.8f;
constexpr Vec2 kDaysTitle{255, 530};
constexpr float kFirstDayX = 85, kDayStep = 57, kDayBarWidth = 34, kDayBase = 215, kDayHighest = 250;
constexpr float kWeekdayY = 195;
// Ten minutes fill the bars' height until a longer day does.
constexpr int kLeastFullMinutes = 10;
constexpr float kActivityX = 470, kFirstActivityY = 535, kActivityStep = 38;
constexpr float kBarX = 680, kBarHeight = 22, kBarLongest = 175, kLongestUnit = 14;
constexpr float kRightCountX = 868, kWrongCountX = 915;
constexpr float kKeyY = 175;
constexpr float kKeyX[3] = {480, 625, 775};
constexpr Vec2 kClear{300, 108};
constexpr Vec2 kBack{724, 108};

constexpr float kHeadingSize = 38, kTitleSize = 28, kRowSize = 25, kNumberSize = 24, kSmallSize = 27, kButtonSize = 42;
constexpr Color kInk{40, 52, 92, 255};
constexpr Color kButtonInk{255, 255, 255, 255};
constexpr Color kRightInk{34, 120, 44, 255};
constexpr Color kWrongInk{196, 92, 0, 255};
constexpr Color kTodayInk{30, 100, 200, 255};
// The period not shown: its button faint.
constexpr int kFaint = 130;
// The bars' pictures are squares of this many units, stretched.
constexpr float kBarPicture = 16;

constexpr const char* kTag = "Progress";

}  // namespace

std::unique_ptr<ChildReport> ChildReport::create(float sx, float sy, std::size_t child, Closed closed) {
    auto report = std::make_unique<ChildReport>();
    report->sx_ = sx;
    report->sy_ = sy;
    report->child_ = child;
    report->closed_ = std::move(closed);
    report->build();
    log("ChildReport", "opened for child %zu", child + 1);
    return report;
}

void ChildReport::build() {
    Sprite* panel = addChild(Sprite::create("corner_panel.png"));
    panel->setPosition(kPanel.x * sx_, kPanel.y * sy_);
    panel->setScale(sx_, sy_);
    const auto place = [this](Node* n, Vec2 p, float k = 1) {
        n->setPosition(p.x * sx_, p.y * sy_);
        n->setScale(sx_ * k, sy_ * k);
    };
    const auto button = [&](const char* file, Vec2 at, float k, const char* words, float size, Label** label) {
        Sprite* s = addChild(Sprite::create(file));
        place(s, at, k);
        Label* l = addChild(Label::create(words, "BradBunR.ttf", size));
        l->setColor(kButtonInk);
        place(l, at);
        if (label) *label = l;
        return s;
    };
    todayButton = button("corner_small_button.png", kToday, kSmallScale, "Today", kSmallSize, nullptr);
    weekButton = button("corner_small_button.png", kWeek, kSmallScale, "Last 7 days", kSmallSize, nullptr);
    clearButton = button("corner_button.png", kClear, 1, "Clear", kButtonSize, &clearLabel);
    backButton = button("corner_button.png", kBack, 1, "Back", kButtonSize, nullptr);
    buttons_.push_back(Button(todayButton).calls([this] {
        week = false;
        show();
    }));
    buttons_.push_back(Button(weekButton).calls([this] {
        week = true;
        show();
    }));
    buttons_.push_back(Button(clearButton).calls([this] {
        if (!clearing_) {
            // What a child did cannot come back: a second tap says so.
            clearing_ = true;
            clearLabel->setText("Sure? Clear");
            return;
        }
        clearing_ = false;
        clearLabel->setText("Clear");
        family.children[child_].days.clear();
        Engine::get().logLine(kTag, "what child " + std::to_string(child_ + 1) + " did is cleared");
        progress_file::save();
        show();
    }));
    buttons_.push_back(Button(backButton).calls([this] { close(); }));
    show();
}

void ChildReport::show() {
    if (content_) content_->removeFromParent();
    content_ = addChild(std::make_unique<Node>());
    const auto place = [this](Node* n, Vec2 p, float k = 1) {
        n->setPosition(p.x * sx_, p.y * sy_);
        n->setScale(sx_ * k, sy_ * k);
    };
    const auto label = [&](const std::string& text, float size, Color ink, Vec2 at, float anchorX) {
        Label* l = content_->addChild(Label::create(text, "BradBunR.ttf", size));
        l->setColor(ink);
        l->setAnchor({anchorX, 0.5f});
        place(l, at);
        return l;
    };
    // A bar from `at` (its left end's middle, or its bottom's middle when `upright`) of `length`
    // design units.
    const auto bar = [&](const char* kind, Vec2 at, float length, float thickness, bool upright) {
        Sprite* s = content_->addChild(Sprite::create(std::string("corner_bar_") + kind + ".png"));
        s->setAnchor(upright ? Vec2{0.5f, 0} : Vec2{0, 0.5f});
        s->setPosition(at.x * sx_, at.y * sy_);
        const float along = length / kBarPicture, across = thickness / kBarPicture;
        s->setScale(sx_ * (upright ? across : along), sy_ * (upright ? along : across));
        return s;
    };

    const progress::Child& child = family.children[child_];
    Sprite* picture = content_->addChild(Sprite::create("corner_child_" + std::to_string(child.animal) + ".png"));
    place(picture, kPicture, kPictureScale);
    heading = label("What " + child.name + " did", kHeadingSize, kInk, kHeading, 0);
    if (const float width = heading->contentSize().width; width > kHeadingWidth)
        heading->setScale(sx_ * kHeadingWidth / width, sy_ * kHeadingWidth / width);
    todayButton->setOpacity(week ? kFaint : 255);
    weekButton->setOpacity(week ? 255 : kFaint);

    const std::string today = Engine::get().today();
    label("Minutes played", kTitleSize, kInk, kDaysTitle, 0.5f);
    int minutes[progress::kDaysShown];
    int most = kLeastFullMinutes;
    for (int i = 0; i < progress::kDaysShown; ++i) {
        const progress::Day day = progress::sumDays(child, progress::dayBefore(today, progress::kDaysShown - 1 - i), 1);
        minutes[i] = (day.seconds + 30) / 60;
        most = std::max(most, minutes[i]);
    }
    for (int i = 0; i < progress::kDaysShown; ++i) {
        const float x = kFirstDayX + kDayStep * static_cast<float>(i);
        const float height = kDayHighest * static_cast<float>(minutes[i]) / static_cast<float>(most);
        const bool isToday = i == progress::kDaysShown - 1;
        days[i].bar = bar("time", {x, kDayBase}, height, kDayBarWidth, true);
        days[i].minutes = label(std::to_string(minutes[i]), kNumberSize, kInk, {x, kDayBase + height + 16}, 0.5f);
        days[i].weekday = label(progress::weekday(progress::dayBefore(today, progress::kDaysShown - 1 - i)),
                                kNumberSize, isToday ? kTodayInk : kInk, {x, kWeekdayY}, 0.5f);
    }

    const progress::Day sum = progress::sumDays(child, today, week ? progress::kDaysShown : 1);
    // Answers and things finished are bars of their own scales, the longest of each the longest
    // bar, so that a few words spelled show beside many answers.
    int largest[2] = {1, 1};  // [1] the answers
    for (std::size_t a = 0; a < progress::kActivityCount; ++a) {
        int& most = largest[progress::kActivities[a].answers ? 1 : 0];
        most = std::max(most, sum.tallies[a].right + sum.tallies[a].wrong);
    }
    for (std::size_t a = 0; a < progress::kActivityCount; ++a) {
        const progress::ActivityRow& row = progress::kActivities[a];
        const progress::Tally& t = sum.tallies[a];
        const float unit = std::min(kLongestUnit, kBarLongest / static_cast<float>(largest[row.answers ? 1 : 0]));
        const float y = kFirstActivityY - kActivityStep * static_cast<float>(a);
        ActivityBar& out = activities[a];
        out.title = label(row.title, kRowSize, kInk, {kActivityX, y}, 0);
        const float rightLength = unit * static_cast<float>(t.right);
        out.right = bar(row.answers ? "right" : "done", {kBarX, y}, rightLength, kBarHeight, false);
        out.rightCount = label(std::to_string(t.right), kNumberSize, row.answers ? kRightInk : kTodayInk,
                               {kRightCountX, y}, 0);
        out.wrong = nullptr;
        out.wrongCount = nullptr;
        if (!row.answers) continue;
        out.wrong = bar("wrong", {kBarX + rightLength, y}, unit * static_cast<float>(t.wrong), kBarHeight, false);
        out.wrongCount = label(std::to_string(t.wrong), kNumberSize, kWrongInk, {kWrongCountX, y}, 0);
    }
    // The key to the colours.
    const char* kinds[3] = {"right", "wrong", "done"};
    const char* words[3] = {"right", "wrong", "done"};
    for (int k = 0; k < 3; ++k) {
        bar(kinds[k], {kKeyX[k], kKeyY}, 22, 22, false);
        label(words[k], kNumberSize, kInk, {kKeyX[k] + 30, kKeyY}, 0);
    }
}

void ChildReport::touchEnded(Vec2 location) {
    if (done_) return;
    Button* pressed = pressFirst(buttons_, location);
    // A tap elsewhere than on Clear's second ask keeps the days.
    if (clearing_ && (!pressed || pressed->node() != clearButton)) {
        clearing_ = false;
        clearLabel->setText("Clear");
    }
}

void ChildReport::close() {
    if (done_) return;
    done_ = true;
    log("ChildReport", "back");
    if (closed_) closed_();
    removeFromParent();
}
