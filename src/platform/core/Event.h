#pragma once
// A multicast event: handlers subscribe and unsubscribe with a token; Raise calls the handlers
// subscribed when it starts, in subscription order (a handler may unsubscribe any of them).
#include <algorithm>
#include <functional>
#include <vector>

namespace eng {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = int;

    Token Subscribe(Handler h) {
        handlers_.push_back({++lastToken_, std::move(h)});
        return lastToken_;
    }
    void Unsubscribe(Token t) {
        for (auto& e : handlers_)
            if (e.token == t) e.token = 0;
        if (raising_ == 0) Compact();
    }
    void Raise(Args... args) {
        ++raising_;
        const size_t n = handlers_.size();
        for (size_t i = 0; i < n; ++i) {
            if (handlers_[i].token == 0) continue;
            Handler h = handlers_[i].handler;  // the handler may unsubscribe itself
            h(args...);
        }
        if (--raising_ == 0) Compact();
    }
    size_t Count() const {
        return size_t(
            std::count_if(handlers_.begin(), handlers_.end(), [](auto& e) { return e.token != 0; }));
    }
    void Clear() { handlers_.clear(); }

  private:
    void Compact() {
        handlers_.erase(
            std::remove_if(handlers_.begin(), handlers_.end(), [](auto& e) { return e.token == 0; }),
            handlers_.end());
    }
    struct Entry {
        Token token;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    Token lastToken_ = 0;
    int raising_ = 0;
};

}  // namespace eng
