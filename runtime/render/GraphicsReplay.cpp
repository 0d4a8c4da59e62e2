/*
 * Walks a drawing's commands in order and turns them into finished fills and outlines for a sink.
 * Segments and shapes are added to a fill path, an outline path or both, depending on the state
 * left by earlier commands; flush() then emits the fill first and the queued outlines after it. A
 * new fill, the end of one, text, a picture and the end of the commands each cause a flush. The
 * last function picks out the drawing a node holds.
 */
#include "runtime/render/GraphicsReplay.h"

#include <vector>

namespace rt {

namespace {

class Replay {
public:
    explicit Replay(GraphicsSink& sink) : sink_(sink) {}

    void run(const Graphics& g) {
        for (const auto& c : g.commands()) step(c);
        flush();
    }

private:
    using Op = Graphics::Op;

    void step(const Graphics::Command& c) {
        switch (c.op) {
        case Op::BeginFill:
            // The old fill must go out before its colour and alpha are overwritten.
            flush();
            filling_ = true;
            fillRgb_ = c.color;
            fillAlpha_ = c.alpha;
            break;
        case Op::EndFill:
            // flush() hands over a fill only while filling_ is still true, so the flag is cleared
            // afterwards.
            flush();
            filling_ = false;
            break;
        case Op::LineStyle:
            // The run drawn so far is queued with the old style; it isn't emitted yet, since an
            // open fill has to come first.
            endStrokeRun();
            line_ = {c.v[0], c.color, c.alpha};
            break;
        case Op::MoveTo:
            pen_ = {c.v[0], c.v[1]};
            if (filling_) fillPath_.moveTo(pen_);
            if (outlining()) strokePath_.moveTo(pen_);
            break;
        case Op::LineTo:
            segment([&](VectorPath& p) { p.lineTo({c.v[0], c.v[1]}); });
            // Moved only after the segment is added, since segment() starts from the old pen.
            pen_ = {c.v[0], c.v[1]};
            break;
        case Op::CurveTo:
            segment([&](VectorPath& p) { p.quadTo({c.v[0], c.v[1]}, {c.v[2], c.v[3]}); });
            pen_ = {c.v[2], c.v[3]};
            break;
        case Op::Rect: primitive([&](VectorPath& p) { p.addRect({c.v[0], c.v[1], c.v[2], c.v[3]}); }); break;
        case Op::RoundRect:
            primitive([&](VectorPath& p) { p.addRoundRect({c.v[0], c.v[1], c.v[2], c.v[3]}, c.v[4], c.v[5]); });
            break;
        case Op::Ellipse:
            primitive([&](VectorPath& p) { p.addEllipse({c.v[0], c.v[1], c.v[2], c.v[3]}); });
            break;
        case Op::Text:
            // filling_ stays set, so shapes after the text form a second fill in the same colour,
            // handed over after the text.
            flush();
            if (c.text) sink_.text(c.text);
            break;
        case Op::Picture:
            flush();
            if (c.picture) sink_.picture(c.picture, {c.v[0], c.v[1], c.v[2], c.v[3]});
            break;
        }
    }

    bool outlining() const { return line_.width > 0; }

    // A segment continues the path from the pen (a fill boundary or a primitive may have
    // left the path elsewhere).
    template <class F>
    void segment(F&& add) {
        auto from = [&](VectorPath& p) {
            if (!p.hasCurrentPoint() || !(p.currentPoint() == pen_)) p.moveTo(pen_);
            add(p);
        };
        if (filling_) from(fillPath_);
        if (outlining()) from(strokePath_);
    }

    // Shapes leave pen_ alone, so a later lineTo starts where the pen was before the shape.
    template <class F>
    void primitive(F&& add) {
        if (filling_) add(fillPath_);
        if (outlining()) add(strokePath_);
    }

    void endStrokeRun() {
        if (!strokePath_.empty()) strokes_.push_back({std::move(strokePath_), line_});
        // A moved-from path has no promised content, so a new one takes its place.
        strokePath_ = VectorPath{};
    }

    void flush() {
        if (filling_ && !fillPath_.empty()) sink_.fill(fillPath_, fillRgb_, fillAlpha_);
        fillPath_.clear();
        endStrokeRun();
        for (const auto& s : strokes_) sink_.stroke(s.path, s.style);
        strokes_.clear();
    }

    struct Stroke {
        VectorPath path;
        LineStyle style;
    };

    GraphicsSink& sink_;
    bool filling_ = false;
    std::uint32_t fillRgb_ = 0;
    double fillAlpha_ = 1;
    LineStyle line_;
    Vec2 pen_;
    VectorPath fillPath_;
    VectorPath strokePath_;
    std::vector<Stroke> strokes_;
};

} // namespace

void replayGraphics(const Graphics& graphics, GraphicsSink& sink) { Replay(sink).run(graphics); }

} // namespace rt

#include "runtime/display/Container.h"

namespace rt {

const Graphics* graphicsOf(const Node& node) {
    switch (node.kind()) {
    case NodeKind::Container:
        if (const auto* c = dynamic_cast<const Container*>(&node)) return &c->graphics();
        return nullptr;
    case NodeKind::Shape:
        if (const auto* s = dynamic_cast<const Shape*>(&node)) return &s->graphics();
        return nullptr;
    default: return nullptr;
    }
}

} // namespace rt
