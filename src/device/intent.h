#pragma once

#include "core/prelude.h"

/// Requests to other applications.
namespace pellora::Intent {

void ShareText(const std::string& text);
void ShareTextFacebook(const std::string& text);
/// Opens the page that composes a post on the site `tweet_url`; the values are inserted as they are.
void ShareTextTwitter(const std::string& text, const std::string& url, const std::string& hashtags);
void SendImage(const std::string& text, const std::string& path);
/// Saves a screenshot in the data folder and shares it.
void ShareCapture(const std::string& text);

/// Opens a URL with the system; an empty one is ignored.
void SendImplicitUrl(const std::string& url);
/// Opens an application's page in the store.
void OpenRate(const std::string& package_name);
void OpenGallery();

}  // namespace pellora::Intent
