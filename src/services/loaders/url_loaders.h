#pragma once

#include "core/prelude.h"
#include "engine/net/http.h"

// Components that fetch a web or "file://" URL when they start, put the result to use, call back and remove
// themselves. Removing one earlier cancels it. The functions of "extensions.h" attach them.
namespace pellora {

class UrlLoader : public Component {
public:
    std::string url;
    /// Names what is fetched in the log when `url` is empty, which it is for a file that is nowhere to be had.
    std::string name;

protected:
    void start() override;
    /// For the log: the URL without its signature, else `name`.
    std::string described() const;
    void dispose() override { transfer_.cancel(); }

    virtual void fetched(http::Response response) = 0;

private:
    http::Transfer transfer_;
};

/// A GET with a time limit. It destroys its whole object.
class ActionFromUrl final : public UrlLoader {
public:
    /// Takes the reply, also a failed one, or null when the time ran out.
    using Action = std::function<void(const http::Response*)>;

    /// On an object of its own.
    static void run(std::string url, Action action);

    Action action;
    int start_time = 0;
    /// In milliseconds.
    int timeout = 50000;

protected:
    void update() override;
    void fetched(http::Response response) override;

private:
    void finish(const http::Response* response);
};

/// Hands the clip to a callback; it does not give it to the source. Nothing is called when there is no sound.
class AudioClipLoadFromUrl final : public UrlLoader {
public:
    using Action = std::function<void(AudioSource&, std::shared_ptr<AudioClip>)>;

    std::function<void()> action;
    Action action_audiosource;

protected:
    void fetched(http::Response response) override;

private:
    void decoded(Result<std::shared_ptr<AudioClip>> clip);
};

class StringLoadFromUrl final : public UrlLoader {
public:
    /// After a failure it takes whatever text arrived.
    std::function<void(const std::string&)> action;

protected:
    void fetched(http::Response response) override;
};

/// When what arrives is no picture it calls nothing and stays on its object, and a cached file is deleted.
class PictureLoader : public UrlLoader {
public:
    std::function<void()> action;

    /// Whether it has given up.
    bool failed() const { return failed_; }

protected:
    /// A file is read and decoded in one step on a worker, without waiting for a frame in between.
    void start() override;
    void fetched(http::Response response) final;
    virtual void show(std::shared_ptr<Texture> texture) = 0;

private:
    void decoded(Result<std::shared_ptr<Texture>> texture);
    void fail(const std::string& error);

    bool failed_ = false;
};

/// Onto the material of the object's renderer, which is black until then.
class TextureLoadFromUrl final : public PictureLoader {
public:
    std::function<void(TextureLoadFromUrl&)> action_loader;
    std::function<void(SceneObject&)> action_gameobject;
    /// Its place in a list of pictures that replace each other.
    int index = 0;
    std::vector<std::string> urls;

protected:
    void start() override;
    void show(std::shared_ptr<Texture> texture) override;
};

/// Onto the object's raw image, which is transparent until then and fades in.
class RawImageLoadFromUrl final : public PictureLoader {
public:
    std::function<void(RawImage&)> action_rawimage;

protected:
    void start() override;
    void show(std::shared_ptr<Texture> texture) override;
};

class VideoTextureLoadFromUrl final : public Component {};

}  // namespace pellora
