#include "catalogue/version_check.h"

#include "catalogue/http_client.h"
#include "catalogue/system_list.h"
#include "catalogue/version_text.h"

Text FetchLatestVersion(const Text& serverBaseUrl) {
  return ExtractLatestVersion(SendHttpRequest(SystemListUrl(serverBaseUrl)));
}
