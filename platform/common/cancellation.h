#pragma once

#include <atomic>
#include <memory>

namespace platform {

// Whether the requester of a piece of work still wants its completion. A default token is never
// cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    bool cancelled() const { return flag_ && flag_->load(std::memory_order_acquire); }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Held by the requester (a component, a service). Cancelling it, or destroying it, drops every
// completion of the work started with its tokens, so nothing runs for an owner that is gone.
class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<std::atomic<bool>>(false)) {}
    ~CancellationSource() { cancel(); }
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken token() const { return CancellationToken(flag_); }
    void cancel() { flag_->store(true, std::memory_order_release); }
    bool cancelled() const { return flag_->load(std::memory_order_acquire); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

}  // namespace platform
