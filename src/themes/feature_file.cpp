#include "themes/feature_file.h"

#include <algorithm>
#include <array>

namespace tavu {

FeatureRead FeatureFile::next(Feature& feature)
{
    if (over_)
        return last_;
    const auto finish = [this](FeatureRead how) {
        over_ = true;
        last_ = how;
        return how;
    };
    if (bytesLeft() <= 0)
        return finish(FeatureRead::End);
    std::array<char, featureKeySize> key{};
    if (bytesLeft() < featureHeaderSize || !in_.i32(feature.id) ||
        !in_.bytes(key.data(), key.size()) || !in_.i32(feature.count))
        return finish(FeatureRead::Cut);
    offset_ += featureHeaderSize;
    feature.key.assign(key.begin(), std::ranges::find(key, '\0'));
    feature.points.clear();
    if (feature.count <= 0)
        return FeatureRead::Entity;
    const std::int64_t size = feature.count * featurePointSize;
    if (size > bytesLeft())
        return finish(FeatureRead::Cut);
    offset_ += size;
    if (feature.count > maxFeaturePoints)
        return in_.skip(size) ? FeatureRead::TooMany : finish(FeatureRead::Cut);
    feature.points.resize(static_cast<std::size_t>(feature.count));
    if (!in_.bytes(reinterpret_cast<char*>(feature.points.data()), static_cast<std::size_t>(size)))
        return finish(FeatureRead::Cut);
    return FeatureRead::Entity;
}

}  // namespace tavu
