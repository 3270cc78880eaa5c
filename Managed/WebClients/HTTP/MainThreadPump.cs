// The hidden component that runs the HTTP client's coroutines on the main thread: it sends a
// request, waits frame by frame until its worker is done and calls back; and it runs the client's
// shutdown actions (the WebSockets' closes) once when the application quits.
using System;
using System.Collections;
using System.Collections.Generic;
using VezerEngine;

namespace HTTP
{
    [AddedAtRunTime]
    public class MainThreadPump : MonoBehaviour
    {
        public const string ObjectName = "HTTP.MainThreadPump";
        private static MainThreadPump instance;
        private readonly List<Action> shutdownActions = new List<Action>();
        private bool shutDown;

        public static MainThreadPump Instance
        {
            get
            {
                if (instance == null)
                {
                    var holder = new GameObject(ObjectName);
                    instance = holder.AddComponent<MainThreadPump>();
                    holder.hideFlags = HideFlags.HideInHierarchy | HideFlags.DontSave | HideFlags.NotEditable;
                }
                return instance;
            }
        }

        public static void InvokeRunWithResponse(Request request, Action<Response> callback)
        {
            Instance.RunWithResponse(request, callback);
        }

        public static void InvokeRunWithRequest(Request request, Action<Request> callback)
        {
            Instance.RunWithRequest(request, callback);
        }

        public void RunWithResponse(Request request, Action<Response> callback)
        {
            StartCoroutine(ResponseRoutine(request, callback));
        }

        public void RunWithRequest(Request request, Action<Request> callback)
        {
            StartCoroutine(RequestRoutine(request, callback));
        }

        private IEnumerator ResponseRoutine(Request request, Action<Response> callback)
        {
            request.Send();
            while (!request.isDone)
                yield return new WaitForEndOfFrame();
            if (request.exception != null)
                Debug.LogError("HTTP: " + request.exception.Message);
            else
                callback(request.response);
        }

        private IEnumerator RequestRoutine(Request request, Action<Request> callback)
        {
            request.Send();
            while (!request.isDone)
                yield return new WaitForEndOfFrame();
            callback(request);
        }

        public void AddShutdownAction(Action action)
        {
            shutdownActions.Add(action);
        }

        public void RunShutdownActions()
        {
            if (shutDown)
                return;
            shutDown = true;
            foreach (Action action in shutdownActions)
            {
                try
                {
                    action();
                }
                catch (Exception e)
                {
                    Debug.LogError("HTTP: a shutdown action failed: " + e);
                }
            }
        }

        public void OnApplicationQuit()
        {
            RunShutdownActions();
        }

        public static void Noop()
        {
        }
    }
}
