#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace wandora {

// A text field of a record that may be absent (NULL in the store), used like
// std::optional<std::string> but one pointer wide.
//
// Records are copied and reordered in bulk (a city holds tens of thousands of
// hotspots with twenty texts each), so the text is held in a shared, never
// changed block: copying a record only counts references and moving one moves
// a pointer. A text is replaced by assigning a new one; it is never edited in
// place, so records that share a text cannot see each other's changes.
class OptionalText {
 public:
  OptionalText() noexcept = default;
  OptionalText(std::nullopt_t) noexcept {}
  OptionalText(std::string text) : block_(new Block{std::move(text)}) {}
  // Made in place: no string built first and moved in.
  OptionalText(std::string_view text) : block_(new Block(text)) {}
  OptionalText(const char* text) : OptionalText(std::string_view(text)) {}
  OptionalText(const std::optional<std::string>& text) {
    if (text) block_ = new Block{*text};
  }
  OptionalText(std::optional<std::string>&& text) {
    if (text) block_ = new Block{std::move(*text)};
  }

  OptionalText(const OptionalText& other) noexcept : block_(other.block_) {
    if (block_) block_->references.fetch_add(1, std::memory_order_relaxed);
  }
  OptionalText(OptionalText&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  OptionalText& operator=(const OptionalText& other) noexcept {
    OptionalText(other).swap(*this);
    return *this;
  }
  OptionalText& operator=(OptionalText&& other) noexcept {
    OptionalText(std::move(other)).swap(*this);
    return *this;
  }
  OptionalText& operator=(std::nullopt_t) noexcept {
    reset();
    return *this;
  }
  ~OptionalText() { release(); }

  bool has_value() const noexcept { return block_ != nullptr; }
  explicit operator bool() const noexcept { return has_value(); }

  // The text; only with has_value().
  const std::string& operator*() const noexcept { return block_->text; }
  const std::string* operator->() const noexcept { return &block_->text; }
  // The text; throws std::bad_optional_access when there is none.
  const std::string& value() const {
    if (!block_) throw std::bad_optional_access();
    return block_->text;
  }
  std::string value_or(std::string_view fallback) const {
    return block_ ? block_->text : std::string(fallback);
  }

  void reset() noexcept {
    release();
    block_ = nullptr;
  }
  // Sets a new text and returns it.
  const std::string& emplace(std::string text) {
    *this = OptionalText(std::move(text));
    return block_->text;
  }
  void swap(OptionalText& other) noexcept { std::swap(block_, other.block_); }

  // Gives the text up, leaving this absent: moved out when nothing else
  // holds it, copied otherwise.
  std::optional<std::string> take() {
    if (!block_) return std::nullopt;
    std::optional<std::string> text;
    if (block_->references.load(std::memory_order_acquire) == 1)
      text = std::move(block_->text);
    else
      text = block_->text;
    reset();
    return text;
  }

  operator std::optional<std::string>() const {
    if (!block_) return std::nullopt;
    return block_->text;
  }

  friend bool operator==(const OptionalText& a, const OptionalText& b) {
    if (a.block_ == b.block_) return true;
    if (!a.block_ || !b.block_) return false;
    return a.block_->text == b.block_->text;
  }
  friend bool operator==(const OptionalText& a, std::nullopt_t) noexcept { return !a.block_; }
  friend bool operator==(const OptionalText& a, std::string_view b) {
    return a.block_ && a.block_->text == b;
  }
  friend bool operator==(const OptionalText& a, const std::string& b) { return a == std::string_view(b); }
  friend bool operator==(const OptionalText& a, const char* b) { return a == std::string_view(b); }
  friend bool operator==(const OptionalText& a, const std::optional<std::string>& b) {
    if (!a.block_ || !b) return !a.block_ && !b;
    return a.block_->text == *b;
  }
  // Absent texts order first, as with std::optional.
  friend std::strong_ordering operator<=>(const OptionalText& a, const OptionalText& b) {
    if (!a.block_ || !b.block_) return a.has_value() <=> b.has_value();
    return a.block_->text.compare(b.block_->text) <=> 0;
  }

  friend std::ostream& operator<<(std::ostream& out, const OptionalText& text) {
    return text ? out << '"' << *text << '"' : out << "(none)";
  }

 private:
  struct Block {
    explicit Block(std::string value) : text(std::move(value)) {}
    explicit Block(std::string_view value) : text(value) {}
    std::string text;
    std::atomic<std::uint32_t> references{1};

    // Blocks come and go by the hundred thousand (a big city's list, a
    // package import), so they come from slabs recycled through per-thread
    // free lists rather than from the general allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
  };

  // A block held by this text alone is freed without the atomic decrement:
  // no other holder exists that could take a new reference meanwhile. Most
  // texts die that way (a list read and dropped), and the decrement was a
  // large part of destroying a record.
  void release() noexcept {
    if (!block_) return;
    if (block_->references.load(std::memory_order_acquire) == 1 ||
        block_->references.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete block_;
  }

  Block* block_ = nullptr;
};

static_assert(sizeof(OptionalText) == sizeof(void*));

}  // namespace wandora
