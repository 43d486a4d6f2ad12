#pragma once

// The upload address as the app sends to it and the park server answers it: one POST with the
// picture's bytes as the body and its details in the query; the answer is JSON. Plain texts,
// so that the server (which does not link the app) and the tests use the same names.
namespace UploadProtocol {

inline constexpr char PATH[] = "/vildra/api/gateway/photo/addPhotoRaw";

// The query's names. The server refuses an upload without caption, lat, lng or date_taken
// (each may be empty); orientation and upload_id may be left out.
namespace Query {
inline constexpr char CAPTION[] = "caption";
inline constexpr char LONGITUDE[] = "lng";
inline constexpr char LATITUDE[] = "lat";
inline constexpr char DATE_TAKEN[] = "date_taken";
inline constexpr char ORIENTATION[] = "orientation";
inline constexpr char UPLOAD_ID[] = "upload_id"; // 32 lower-case hexadecimal digits
} // namespace Query

inline constexpr const char *REQUIRED_QUERY[] = {Query::CAPTION, Query::LATITUDE, Query::LONGITUDE, Query::DATE_TAKEN};

// The answer's fields: `status` 1 with the picture's `id`, or `status` 0 with a `reason` and a
// `message` for people.
namespace Answer {
inline constexpr char STATUS[] = "status";
inline constexpr char ID[] = "id";
inline constexpr char REASON[] = "reason";
inline constexpr char MESSAGE[] = "message";
} // namespace Answer

// Why the server refused; the app tells the visitor by it, and sends again later on the last two.
namespace Reason {
inline constexpr char TOO_LARGE[] = "too-large";
inline constexpr char NOT_JPEG[] = "not-jpeg";
inline constexpr char BAD_REQUEST[] = "bad-request";
inline constexpr char BUSY[] = "busy";
inline constexpr char SERVER_ERROR[] = "server-error";
} // namespace Reason

} // namespace UploadProtocol
