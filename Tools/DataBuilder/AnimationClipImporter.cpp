/*
 * Turns the JSON description of an animation clip into calls on an AnimationClip. It works in two
 * steps: ClipDescription::Read checks the description and gathers settings, curves and events in
 * its own members, and Apply passes them to the clip once Read has found no fault. Faults do not
 * stop the reading, so one run can report several of them, each with the path of its value. The
 * data builder reaches this code through the table at the end, whose handler defers the import
 * because curves and events may name other objects by label.
 */
#include "Tools/DataBuilder/AnimationClipImporter.h"

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/DescriptionKind.h"

using json = nlohmann::json;

namespace
{
// Holds the arguments of one AnimationClip::SetCurve call until the whole description is known to
// be good.
struct CurveEntry
{
    std::string path;
    int classID = 0;
    // Instance ID of the MonoScript, 0 when the curve names no script.
    int script = 0;
    std::string property;
    AnimationCurve curve;
};

// Serves one description: the failure count is not reset between reads. It keeps references to the
// resolver and the error list, so both must outlive it.
class ClipDescription
{
public:
    ClipDescription(FieldPatcher::ReferenceResolver& resolver, std::vector<std::string>& errors) : m_Resolver(resolver), m_Errors(errors) {}

    // Keys left out keep the member defaults. The result depends on this object's own failures,
    // not on whether the error list is empty, since the caller's list may already hold errors from
    // elsewhere.
    bool Read(const json& description, const std::string& path)
    {
        if (!description.is_object())
            return Fail(path, "expected an object describing the clip");
        // An unknown key is recorded as a fault, but reading goes on so that other faults are
        // reported too.
        Keys(description, {"sampleRate", "wrapMode", "compressed", "curves", "events", "bounds"}, path);
        // Compared after narrowing to float, so a tiny positive rate such as 1e-50, which becomes
        // 0, is refused as well. If Number fails, the second message is not added.
        if (auto rate = description.find("sampleRate"); rate != description.end())
            if (Number(*rate, path + ".sampleRate", m_SampleRate) && !(m_SampleRate > 0))
                Fail(path + ".sampleRate", "expected a rate above 0");
        if (auto mode = description.find("wrapMode"); mode != description.end())
        {
            // The type is tested first, because get throws on a string or an object.
            if (!mode->is_number_integer() || !IsWrapMode(mode->get<int64_t>()))
                Fail(path + ".wrapMode", "expected 0, 1 (once), 2 (loop), 4 (ping-pong) or 8 (clamp forever), not " + mode->dump());
            else
                m_WrapMode = int(mode->get<int64_t>());
        }
        if (auto compressed = description.find("compressed"); compressed != description.end())
        {
            if (!compressed->is_boolean())
                Fail(path + ".compressed", "expected true or false");
            else
                m_Compressed = compressed->get<bool>();
        }
        if (auto curves = description.find("curves"); curves != description.end())
        {
            // An empty array is accepted and gives a clip without curves.
            if (!curves->is_array())
                Fail(path + ".curves", "expected an array of curves");
            else
                for (size_t i = 0; i < curves->size(); ++i)
                    ReadCurve((*curves)[i], path + ".curves[" + std::to_string(i) + "]");
        }
        if (auto events = description.find("events"); events != description.end())
        {
            if (!events->is_array())
                Fail(path + ".events", "expected an array of events");
            else
                for (size_t i = 0; i < events->size(); ++i)
                    ReadEvent((*events)[i], path + ".events[" + std::to_string(i) + "]");
        }
        if (auto bounds = description.find("bounds"); bounds != description.end())
        {
            if (!bounds->is_object())
                Fail(path + ".bounds", "expected {\"center\": [x, y, z], \"extent\": [x, y, z]}");
            else
            {
                Keys(*bounds, {"center", "extent"}, path + ".bounds");
                // A missing center or extent counts as zero. The flag below is set even when a
                // vector is bad; that does no harm, as the recorded failure keeps Apply from
                // running.
                Vector3f center(0, 0, 0), extent(0, 0, 0);
                if (auto c = bounds->find("center"); c != bounds->end())
                    Vector(*c, path + ".bounds.center", center);
                if (auto e = bounds->find("extent"); e != bounds->end())
                    Vector(*e, path + ".bounds.extent", extent);
                m_Bounds = AABB(center, extent);
                m_HasBounds = true;
            }
        }
        return m_Failed == 0;
    }

    // Expects that Read returned true. It has no checks of its own.
    void Apply(AnimationClip& clip) const
    {
        clip.SetSampleRate(m_SampleRate);
        clip.SetWrapMode(m_WrapMode);
        clip.SetCompressed(m_Compressed);
        // Without a "bounds" key the clip's present bounds stay as they are.
        if (m_HasBounds)
            clip.SetBounds(m_Bounds);
        for (const CurveEntry& entry : m_Curves)
            clip.SetCurve(entry.path, entry.classID, entry.script, entry.property, &entry.curve);
        for (const AnimationEvent& event : m_Events)
            clip.AddEvent(event);
    }

private:
    // The modes are 0 or a single bit up to 8, so 3 and 5 are refused although they lie in the
    // range.
    static bool IsWrapMode(int64_t mode) { return mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 8; }

    // Returns false in each case, so a checking method can report and leave in one statement.
    bool Fail(const std::string& path, const std::string& reason)
    {
        m_Errors.push_back(path + ": " + reason);
        ++m_Failed;
        return false;
    }
    // Needs an object, as key() throws for an array's iterator; callers test for that first. It
    // returns nothing: the failure count carries the result.
    void Keys(const json& value, std::initializer_list<const char*> allowed, const std::string& path)
    {
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            bool known = false;
            for (const char* key : allowed)
                known |= it.key() == key;
            if (!known)
                Fail(path + "." + it.key(), "unknown key");
        }
    }
    bool Number(const json& value, const std::string& path, float& out)
    {
        // The limit lies just under the largest float, so a double such as 1e39 is refused instead
        // of turning infinite when narrowed. On failure out keeps its value.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || std::fabs(value.get<double>()) > 3.4e38)
            return Fail(path, "expected a finite number, not " + value.dump());
        out = value.get<float>();
        return true;
    }
    bool Integer(const json& value, const std::string& path, int32_t& out)
    {
        // Compared in 64 bits: 2147483648 is refused here instead of wrapping to a negative number
        // in the cast.
        if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
            return Fail(path, "expected a 32-bit integer, not " + value.dump());
        out = int32_t(value.get<int64_t>());
        return true;
    }
    bool Text(const json& value, const std::string& path, std::string& out)
    {
        if (!value.is_string())
            return Fail(path, "expected a string");
        out = value.get<std::string>();
        return true;
    }
    bool Vector(const json& value, const std::string& path, Vector3f& out)
    {
        if (!value.is_array() || value.size() != 3)
            return Fail(path, "expected [x, y, z]");
        // Stops at the first bad component; components before it have already been written to out.
        for (size_t i = 0; i < 3; ++i)
            if (!Number(value[i], path + "[" + std::to_string(i) + "]", out[int(i)]))
                return false;
        return true;
    }
    // The class ID tells the resolver what kind of object the label has to name. A failed lookup
    // is reported with the resolver's own reason.
    bool Label(const json& value, const std::string& path, int pointeeClassID, int32_t& instanceID)
    {
        if (!value.is_string())
            return Fail(path, "expected the label of an object of the description");
        std::string error;
        if (!m_Resolver.Resolve(value.get<std::string>(), pointeeClassID, std::string(), instanceID, error))
            return Fail(path, error);
        return true;
    }
    bool InfinityMode(const json& value, const std::string& path, int& out)
    {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 2)
            return Fail(path, "expected 0 (ping-pong), 1 (repeat) or 2 (clamp), not " + value.dump());
        out = int(value.get<int64_t>());
        return true;
    }

    // A transform curve animates one component of the local rotation, position or scale.
    static bool IsTransformProperty(const std::string& property)
    {
        // The two arrays run in parallel, row by row: a rotation has a w component, position and
        // scale do not.
        static const char* const kProperties[] = {"m_LocalRotation", "m_LocalPosition", "m_LocalScale"};
        static const char* const kComponents[] = {"xyzw", "xyz", "xyz"};
        for (int row = 0; row < 3; ++row)
        {
            // The name must be the prefix, a dot and one letter: "m_LocalScale.x" is 12 + 2
            // characters. "m_LocalScale.w" fails because w is not in "xyz".
            const size_t length = std::strlen(kProperties[row]);
            if (property.size() == length + 2 && property.compare(0, length, kProperties[row]) == 0 && property[length] == '.' &&
                std::strchr(kComponents[row], property[length + 1]) != nullptr)
                return true;
        }
        return false;
    }

    // Reads one curve into a local entry and adds it to m_Curves at the end if its values passed.
    // Checks go on after a fault to report as many as possible.
    void ReadCurve(const json& value, const std::string& path)
    {
        if (!value.is_object())
        {
            Fail(path, "expected an object describing a curve");
            return;
        }
        Keys(value, {"path", "class", "script", "property", "keys", "preInfinity", "postInfinity"}, path);
        CurveEntry entry;
        // Taken after the key check, so an unknown key alone does not keep the curve out of
        // m_Curves; it still makes Read fail as a whole.
        const size_t failedBefore = m_Failed;
        if (auto p = value.find("path"); p != value.end())
            Text(*p, path + ".path", entry.path);
        auto className = value.find("class");
        std::string name;
        if (className == value.end())
            Fail(path, "the curve has no \"class\"");
        else if (Text(*className, path + ".class", name))
        {
            // A negative ID means the name is not a known class. Material is allowed beside
            // components because a curve can animate the renderer's material, and Material is no
            // component.
            entry.classID = ClassIDOfName(name);
            if (entry.classID < 0 || !(IsDerivedFromClassID(entry.classID, kClassComponent) || entry.classID == kClassMaterial))
                Fail(path + ".class", "expected a component class or Material, not '" + name + "'");
        }
        // Has to follow the class, which decides whether a script is allowed. A curve whose class
        // is missing or wrong is refused a script too.
        if (auto script = value.find("script"); script != value.end())
        {
            if (entry.classID != kClassMonoBehaviour)
                Fail(path + ".script", "only a MonoBehaviour curve names a script");
            else
                Label(*script, path + ".script", kClassMonoScript, entry.script);
        }
        auto property = value.find("property");
        if (property == value.end())
            Fail(path, "the curve has no \"property\"");
        else if (Text(*property, path + ".property", entry.property))
        {
            // Property names are checked in full for Transform alone; for other classes any name
            // that is not empty passes.
            if (entry.property.empty())
                Fail(path + ".property", "expected the name of the animated property");
            else if (entry.classID == kClassTransform && !IsTransformProperty(entry.property))
                Fail(path + ".property", "a Transform curve animates m_LocalRotation.x/y/z/w, m_LocalPosition.x/y/z or m_LocalScale.x/y/z, not '" +
                                             entry.property + "'");
        }
        // The setters run only when the key is present and valid. With the key left out the curve
        // keeps the mode it was constructed with.
        int mode = 2;
        if (auto pre = value.find("preInfinity"); pre != value.end() && InfinityMode(*pre, path + ".preInfinity", mode))
            entry.curve.SetPreInfinity(mode);
        // The first read may have changed it.
        mode = 2;
        if (auto post = value.find("postInfinity"); post != value.end() && InfinityMode(*post, path + ".postInfinity", mode))
            entry.curve.SetPostInfinity(mode);
        auto keys = value.find("keys");
        // The tests run from left to right, so the type is known before empty() is asked, and a
        // missing key is not dereferenced.
        if (keys == value.end() || !keys->is_array() || keys->empty())
            Fail(path + ".keys", "expected [[time, value, inSlope, outSlope], ...] with at least one key");
        else
            for (size_t k = 0; k < keys->size(); ++k)
            {
                const json& key = (*keys)[k];
                const std::string keyPath = path + ".keys[" + std::to_string(k) + "]";
                if (!key.is_array() || key.size() != 4)
                {
                    Fail(keyPath, "expected [time, value, inSlope, outSlope]");
                    continue;
                }
                Keyframe frame;
                // In the order of the JSON array, so the loop below can fill the keyframe by
                // index.
                float* parts[] = {&frame.time, &frame.value, &frame.inSlope, &frame.outSlope};
                bool good = true;
                // Number stands before the && so that it is called even after an earlier part
                // failed, and each bad part gets its own message.
                for (size_t i = 0; i < 4; ++i)
                    good = Number(key[i], keyPath + "[" + std::to_string(i) + "]", *parts[i]) && good;
                // A negative result means that the time is taken. A key with a bad part is not
                // added, so it cannot cause a second, misleading message.
                if (good && entry.curve.AddCurveKey(frame) < 0)
                    Fail(keyPath, "another key of the curve is at the time " + key[0].dump());
            }
        if (m_Failed == failedBefore)
            m_Curves.push_back(std::move(entry));
    }

    // Follows the same pattern as ReadCurve: a local event, a count taken beforehand, and the
    // event is kept if the count has not moved. Time and functionName are required, the rest keep
    // the defaults of AnimationEvent.
    void ReadEvent(const json& value, const std::string& path)
    {
        if (!value.is_object())
        {
            Fail(path, "expected an object describing an event");
            return;
        }
        Keys(value, {"time", "functionName", "data", "floatParameter", "intParameter", "objectReferenceParameter", "messageOptions"}, path);
        AnimationEvent event;
        const size_t failedBefore = m_Failed;
        if (auto time = value.find("time"); time == value.end())
            Fail(path, "the event has no \"time\"");
        else
            Number(*time, path + ".time", event.time);
        // An empty name is a fault of its own, tested only if the value was a string.
        if (auto function = value.find("functionName"); function == value.end())
            Fail(path, "the event has no \"functionName\"");
        else if (Text(*function, path + ".functionName", event.functionName) && event.functionName.empty())
            Fail(path + ".functionName", "expected the name of the method to call");
        if (auto data = value.find("data"); data != value.end())
            Text(*data, path + ".data", event.data);
        if (auto f = value.find("floatParameter"); f != value.end())
            Number(*f, path + ".floatParameter", event.floatParameter);
        if (auto i = value.find("intParameter"); i != value.end())
            Integer(*i, path + ".intParameter", event.intParameter);
        if (auto m = value.find("messageOptions"); m != value.end())
            Integer(*m, path + ".messageOptions", event.messageOptions);
        // A JSON null counts as no reference, the same as leaving the key out.
        if (auto o = value.find("objectReferenceParameter"); o != value.end() && !o->is_null())
        {
            int32_t instanceID = 0;
            // kClassObject is the base class, so the label may name an object of any class.
            if (Label(*o, path + ".objectReferenceParameter", kClassObject, instanceID))
                event.objectReferenceParameter = PPtr<Object>(instanceID);
        }
        if (m_Failed == failedBefore)
            m_Events.push_back(std::move(event));
    }

    FieldPatcher::ReferenceResolver& m_Resolver;
    std::vector<std::string>& m_Errors;
    // Counts the faults added by this object, because m_Errors is shared with the caller.
    size_t m_Failed = 0;
    // These defaults are what Apply hands to the clip when the description leaves the keys out;
    // the bounds are the exception, guarded by m_HasBounds.
    float m_SampleRate = 60.0f;
    int m_WrapMode = 0;
    bool m_Compressed = false;
    bool m_HasBounds = false;
    AABB m_Bounds = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    std::vector<CurveEntry> m_Curves;
    std::vector<AnimationEvent> m_Events;
};
} // namespace

// The clip is first touched after the whole description has passed, so on false it is unchanged
// and errors has gained at least one entry.
bool ImportAnimationClip(AnimationClip& clip, const json& description, const std::string& path, FieldPatcher::ReferenceResolver& resolver,
                         std::vector<std::string>& errors)
{
    ClipDescription read(resolver, errors);
    if (!read.Read(description, path))
        return false;
    read.Apply(clip);
    return true;
}

namespace
{
// After every object is made: events and script curves refer to objects by label.
void ImportAnimationKind(DataBuilder& builder, Object& object, const json& animation, const json&, FileBuild&, const std::string& path)
{
    // The JSON and the path are captured by value, since the call runs after this function has
    // returned. The builder serves as resolver and owner of the error list, so the returned bool
    // is not needed.
    builder.Defer([&builder, clip = &static_cast<AnimationClip&>(object), description = animation, at = path + ".animation"] {
        ImportAnimationClip(*clip, description, at, builder, builder.Errors());
    });
}

// Ties the key "animation" on an AnimationClip to the handler above; the two texts are the message
// for a wrong class and the description of the key.
const DescriptionKind kAnimationClipImporterKindEntries[] = {
    {DescriptionKind::kObjects, "animation", kClassAnimationClip, "only an AnimationClip takes an animation description",
     "the animation description gives the clip's curves, events and settings", ImportAnimationKind},
};
} // namespace

const DescriptionKindTable kAnimationClipImporterKinds = kAnimationClipImporterKindEntries;
