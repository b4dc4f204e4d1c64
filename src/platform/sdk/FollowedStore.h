#pragma once

#include "platform/Engine.h"
#include "platform/Log.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace platform::sdk {

/// A simulated service's store file that follows the engine's stores: opened on first use, and
/// opened again where the engine keeps its stores now (memory while a demo plays apart, the data
/// folder again after).
template <class Store> class FollowedStore {
public:
    explicit FollowedStore(std::string_view name) : name_(name) {}

    Store& get(Engine& engine) {
        std::filesystem::path file = engine.storeFile(name_);
        if (!store_ || file != file_) {
            store_.reset();
            store_ = std::make_unique<Store>(file, engine.log());
            file_ = std::move(file);
        }
        return *store_;
    }

private:
    std::string_view name_;
    std::unique_ptr<Store> store_;
    std::filesystem::path file_; ///< where `store_` was opened
};

} // namespace platform::sdk
