#pragma once

namespace game {

// Something that releases what it holds on request; dispose may be called twice.
class IFDisposable {
public:
    virtual ~IFDisposable() = default;
    virtual void dispose() = 0;
};

} // namespace game
