#pragma once

namespace platform {

// An advertising back end. The game asks whether an advertisement is ready and shows it; it
// never uses a result, so a provider that is never ready is a complete one.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual bool IsReady() const = 0;
    virtual void Show() = 0;
};

// The desktop build shows no advertisements.
class NeverReadyAdProvider final : public AdProvider {
public:
    bool IsReady() const override;
    void Show() override;
};

}  // namespace platform
