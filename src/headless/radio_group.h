#pragma once
#include <optional>

namespace tonvera {

/// A group of menu items of which at most one is checked. Checking one unchecks the others;
/// unchecking touches that item alone; a user's click flips the item.
class RadioGroup {
public:
    bool isChecked(int item) const { return checked_ == item; }
    std::optional<int> checked() const { return checked_; }

    void setChecked(int item, bool on) {
        if (on) {
            checked_ = item;
        } else if (checked_ == item) {
            checked_.reset();
        }
    }

    void userClick(int item) { setChecked(item, !isChecked(item)); }

private:
    std::optional<int> checked_;
};

} // namespace tonvera
